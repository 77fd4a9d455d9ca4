#pragma once
// Watches the route guide while a level is driven: every bend of the level's
// route must have been announced ("Turn left ...", "Turn right ...", the way
// it turns) before the truck gets to it. What is missing is kept, for the
// test to report.

#include <string>
#include <vector>

#include "objectives/RouteGuide.h"
#include "objectives/RoutePath.h"
#include "platform/engine/World.h"
#include "platform/vehicle/Route.h"

namespace testing_support {

class TurnWatch {
 public:
  explicit TurnWatch(engine::World& world) : world_(world) {
    auto guides = world.FindAll<game::RouteGuide>();
    if (guides.size() == 1) guide_ = guides[0];
  }

  void operator()() {
    if (!guide_) {
      if (faults.empty()) faults.push_back("no route guide in the scene");
      return;
    }
    if (bends_.empty() && !started_) Start();
    if (next_ >= bends_.size() || !guide_->guiding()) return;
    const game::RoutePath::Bend& bend = bends_[next_];
    float at = guide_->progress();
    std::string expected = bend.degrees > 0 ? "Turn right" : "Turn left";
    if (at < bend.along && guide_->advice().rfind(expected, 0) == 0) warned_ = true;
    if (at > bend.along + 2) {
      if (!warned_) faults.push_back("no \"" + expected + "\" before the bend " + std::to_string(int(bend.along)) + " m along");
      ++next_;
      warned_ = false;
    }
  }

  size_t bends() const { return bends_.size(); }
  size_t passed() const { return next_; }
  std::vector<std::string> faults;

 private:
  void Start() {
    started_ = true;
    engine::Route* route = engine::ActiveRoute(world_);
    if (!route) return;
    game::RoutePath line = game::RoutePath::Of(*route);
    for (float at = -1;;) {
      auto bend = line.NextBend(at, line.length(), guide_->turnDegrees);
      if (!bend) break;
      bends_.push_back(*bend);
      at = bend->along + 25;  // past the pieces of that corner
    }
  }

  engine::World& world_;
  game::RouteGuide* guide_ = nullptr;
  std::vector<game::RoutePath::Bend> bends_;
  size_t next_ = 0;
  bool warned_ = false;
  bool started_ = false;
};

}  // namespace testing_support
