#pragma once
// Watches the guide arrow while a level is driven: it may point only at a goal
// still open, it may leave a goal only once the truck has reached it (the goal
// closed), and it must face the place it aims at: on the way to its goal, no
// further off than its aim ahead, or the goal itself. What it pointed at is
// kept, in order, for the test to look at.

#include <cmath>
#include <string>
#include <vector>

#include "objectives/GoalArrow.h"
#include "platform/engine/World.h"

namespace testing_support {

// The way the arrow points on the ground: its forward axis with its lean
// towards the view taken back (turned about the view's right-hand axis), which
// for an arrow that faces its goal is level and leads to the goal.
inline engine::Vec3 GroundHeading(const game::GoalArrow& arrow) {
  float viewYaw = arrow.view ? arrow.view->transform().rotation().YawDegrees() : 0;
  engine::Quat unlean =
      engine::Quat::Yaw(viewYaw) * engine::Quat::AxisAngle({1, 0, 0}, arrow.lean) * engine::Quat::Yaw(-viewYaw);
  return unlean.Rotate(arrow.transform().forward());
}

class GuideWatch {
 public:
  explicit GuideWatch(engine::World& world) {
    auto arrows = world.FindAll<game::GoalArrow>();
    if (arrows.size() == 1) arrow_ = arrows[0];
  }

  void operator()() {
    if (faults.size() >= kMaxFaults) return;
    if (!arrow_) {
      if (faults.empty()) faults.push_back("no guide arrow in the scene");
      return;
    }
    const game::LevelGoals::Goal* goal = arrow_->goal();
    if (goal != current_) {
      if (current_ && game::LevelGoals::Open(*current_))
        faults.push_back("turned away from " + current_->object->path() + " before the truck reached it");
      current_ = goal;
      if (goal) pointedAt.push_back(goal->object->name());
    }
    if (goal && !game::LevelGoals::Open(*goal)) faults.push_back("points at " + goal->object->path() + ", reached");
    if (goal && arrow_->pointer->activeSelf()) {
      engine::Vec3 to = arrow_->target() - arrow_->transform().position();
      to.y = 0;
      engine::Vec3 heading = GroundHeading(*arrow_);
      if (std::fabs(heading.y) > 0.01f) faults.push_back("leans other than back towards the view");
      if (to.Length() > 1 && engine::Dot(engine::Normalized(to), heading) < 0.999f)
        faults.push_back("does not face the way to " + goal->object->path());
      engine::Vec3 toGoal = game::LevelGoals::PointOf(*goal) - arrow_->target();
      bool atGoal = std::hypot(toGoal.x, toGoal.z) < 0.01f;
      if (!atGoal && to.Length() > arrow_->aimAhead + 1)
        faults.push_back("aims further off than the way ahead to " + goal->object->path());
    }
  }

  std::vector<std::string> pointedAt;
  std::vector<std::string> faults;

 private:
  static constexpr size_t kMaxFaults = 5;

  game::GoalArrow* arrow_ = nullptr;
  const game::LevelGoals::Goal* current_ = nullptr;
};

}  // namespace testing_support
