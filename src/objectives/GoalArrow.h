#pragma once
// An arrow over the truck that points the way to the level's next goal
// (LevelGoals: the next checkpoint, else the nearest pickup, hitch, drop or
// finish point, bay or dock), so that a player always knows where to drive.
//
// It points along the way that `guide` shows (RouteGuide), at the place
// `aimAhead` m along it: round the corner the road takes, and into a bay or a
// garage through its mouth, where the goal itself may lie behind a wall.
// Without a guide, or while it shows no way, it points at the goal.
//
// Every frame, after the truck has moved, the arrow's object is put `height` m
// above the first active object of `trucks`, turned about the vertical to face
// that place, and leaned `lean` degrees towards the player's view (`view`, the
// camera; the truck's heading without one). The lean turns about the view's
// own right-hand axis rather than the arrow's: a flat arrow leaned about its
// own width would show its edge to a camera behind the truck whenever the goal
// lay to one side, while leaned towards the view it shows its face whichever
// way it points, as a sign held up to the driver. Its object carries the
// arrow's look (a flat arrow shape) as children, pointing along its own z
// axis. `pointer`, the look, shows only
// while there is a goal to point at and the truck is the player's to drive: a
// truck held by the level (kinematic, at a pickup, a drop, a hitch or the end)
// needs no guide.

#include <vector>

#include "objectives/LevelGoals.h"
#include "objectives/RouteGuide.h"
#include "platform/engine/Behaviour.h"

namespace game {

class GoalArrow : public engine::Behaviour {
  TRUCK_COMPONENT(GoalArrow)
 public:
  std::vector<engine::Ref<engine::GameObject>> trucks;
  engine::Ref<engine::GameObject> pointer;
  engine::Ref<engine::GameObject> view;
  engine::Ref<RouteGuide> guide;
  float aimAhead = 14;
  float height = 5;
  float lean = 0;

  void Start() override;
  void LateUpdate() override;

  // The goal pointed at now, or nullptr.
  const LevelGoals::Goal* goal() const { return goal_; }
  // Where it points now, on the ground.
  engine::Vec3 target() const { return target_; }

  static void Describe(engine::Schema<GoalArrow>& s);

 private:
  LevelGoals goals_;
  const LevelGoals::Goal* goal_ = nullptr;
  engine::Vec3 target_;
};

}  // namespace game
