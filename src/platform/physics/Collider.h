#pragma once
// Colliders give an object a shape in the physics world. A collider belongs to
// the nearest Rigidbody on its object or above it; one without a body is a
// static part of the level. A trigger collider detects overlaps without pushing
// anything. Switching a collider off (SetEnabled(false)) takes it out of the
// physics world, silently: no exit event follows.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  static constexpr std::string_view kTypeName = "Collider";

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The body this collider belongs to, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // Opaque handle of the physics backend.
  void* backendHandle = nullptr;

 protected:
  bool isTrigger_ = false;
};

// A box: `size` is its full extent along the object's own axes, `center` its
// offset from the object. In the physics world only the ground-plane footprint
// (x and z) counts; the height is for drawing.
class BoxCollider : public Collider {
  TRUCK_COMPONENT(BoxCollider)
 public:
  Vec3 center;
  Vec3 size{1, 1, 1};

  static void Describe(Schema<BoxCollider>& s);
};

}  // namespace engine
