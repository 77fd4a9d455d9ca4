#pragma once
// Placement of an object: position and rotation relative to its parent. The world
// placement is derived from the parent chain whenever it is asked for, so moving a
// parent moves its children (a truck carries its sensor volumes and cameras).
// Every change is told to whoever watches the object's placement
// (GameObject::WatchPlacement), so that nothing needs to look every frame; a
// placement that really changed marks the picture changed (PictureChanges.h).

#include "platform/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalPosition(Vec3 p) {
    bool changed = !(p == localPosition_);
    localPosition_ = p;
    Moved(changed);
  }
  void SetLocalRotation(Quat r) {
    r = r.Normalized();
    bool changed = !(r == localRotation_);
    localRotation_ = r;
    Moved(changed);
  }

  Vec3 position() const;
  Quat rotation() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerDegrees(); }

  // Turns the object about its own axes by Euler angles in degrees.
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }

  Vec3 forward() const { return rotation().Rotate({0, 0, 1}); }
  Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
  Vec3 up() const { return rotation().Rotate({0, 1, 0}); }
  Vec3 TransformPoint(Vec3 local) const { return position() + rotation().Rotate(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return rotation().Inverse().Rotate(world - position()); }

 private:
  // Watchers hear of every placement set, changed or not (as they always
  // have); the picture only of a change.
  void Moved(bool changed);

  GameObject& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
};

}  // namespace engine
