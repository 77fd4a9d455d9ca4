#pragma once
// The edge of a level. The playable area is the rectangle `size` (x by z, m)
// about this object's position, turned with its heading. When the truck being
// driven (the first active object of `trucks`) leaves it, the truck is put
// back on the course, standing still: at the goal it reached last (a
// checkpoint, a pickup or a hitch point; LevelGoals), or at the level's
// `start` before it has reached any. It faces the way the level's route runs
// there (RoutePath), so that it drives on along the road and not into what
// lies beside it (a goal's own heading says nothing of the road: a checkpoint
// on a road running east faces north); a level without a route keeps the
// place's heading. `notice` then shows for `noticeSeconds` of real time, with
// its `noticeText` saying where the truck went back to.
//
// Until the truck has moved `holdDistance` m from where it was put, the level
// holds its fails (HoldsFails): whatever the truck stands in or on there is the
// level's doing, not the player's.
//
// A trailer is put back straight behind its tractor, as the rig stood when the
// area first saw it (the rig's bodies below the truck get back their placement
// relative to it).
//
// That is all it does: the level is neither failed nor won, nothing is written
// to the progress store, and the goals reached stay reached. A truck the level
// holds (kinematic) is never moved. The goals are those under this object's
// parent, the level.

#include <vector>

#include "objectives/LevelGoals.h"
#include "objectives/RoutePath.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class PlayArea : public engine::Behaviour {
  TRUCK_COMPONENT(PlayArea)
 public:
  std::vector<engine::Ref<engine::GameObject>> trucks;
  engine::Vec3 size{100, 0, 100};
  engine::Ref<engine::GameObject> start;
  engine::Ref<engine::GameObject> notice;
  engine::Ref<engine::Text> noticeText;
  float noticeSeconds = 2.5f;
  float holdDistance = 1.0f;

  static constexpr const char* kBackAtGoal = "Off the course: back to the last checkpoint";
  static constexpr const char* kBackAtStart = "Off the course: back to the start";

  void Start() override;
  void LateUpdate() override;

  // Whether `world` lies inside the area, by `margin` m at least.
  bool Contains(engine::Vec3 world, float margin = 0) const;
  // How many times the truck has been put back.
  int resets() const { return resets_; }
  // The truck was put back and has not moved since: no fail counts now.
  bool HoldsFails() const;
  // The edge of the level being played: the first active PlayArea, or nullptr.
  static PlayArea* Of(engine::World& world);

  static void Describe(engine::Schema<PlayArea>& s);

 private:
  struct Placement {
    engine::Ref<engine::GameObject> object;
    engine::Vec3 localPosition;
    engine::Quat localRotation;
  };

  void RememberRig(engine::GameObject& truck);
  void PutBack(engine::GameObject& truck);
  float HeadingAt(const engine::GameObject& place) const;

  LevelGoals goals_;
  engine::Ref<engine::GameObject> rigOf_;
  std::vector<Placement> rig_;  // the bodies under the truck, as first seen
  engine::Ref<engine::GameObject> lastReached_;
  float noticeLeft_ = 0;
  int resets_ = 0;
  engine::Ref<engine::GameObject> putBack_;  // the truck put back, while it has not moved
  engine::Vec3 putAt_;
};

}  // namespace game
