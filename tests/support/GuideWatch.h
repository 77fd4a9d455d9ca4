#pragma once
// Watches the guide arrow while a level is driven: it may point only at a goal
// still open, it may leave a goal only once the truck has reached it (the goal
// closed), and it must face the goal it points at. What it pointed at is kept,
// in order, for the test to look at.

#include <string>
#include <vector>

#include "objectives/GoalArrow.h"
#include "platform/engine/World.h"

namespace testing_support {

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
      engine::Vec3 to = game::LevelGoals::PointOf(*goal) - arrow_->transform().position();
      to.y = 0;
      engine::Vec3 forward = arrow_->transform().forward();
      if (to.Length() > 1 && engine::Dot(engine::Normalized(to), forward) < 0.999f)
        faults.push_back("does not face " + goal->object->path());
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
