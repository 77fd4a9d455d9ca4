#pragma once
// The way to the level's next goal, as a driver wants it: painted on the road
// from the truck to the goal, along the level's route (the autopilot's points,
// which keep to the roads), with a word before each turn.
//
// Every frame, after the truck has moved, it works out
//   where the truck is along the route: near where it was the frame before, so
//     that a route that runs back over itself (a rig driven past its bay and
//     backed in) is followed leg by leg, and anew from the whole route when the
//     truck is far off it (put back on the course, or across the grass);
//   the goal (LevelGoals: the next checkpoint, else the nearest other goal) and
//     where the route passes it, so that the way leads into a bay or a garage
//     through its mouth, as the route does;
//   `path`, a GroundPath, gets the way: from the truck onto the route and along
//     it to the goal (back along it when the goal lies behind);
//   `notice` shows, with `noticeText` saying what comes first: the next turn
//     within `warnDistance` m ("Turn right in 60 m", "Turn right now" within
//     `nowDistance` m), the next change to or from reverse ("Stop and reverse
//     in 20 m"), or "Turn back to the checkpoint" when the goal lies behind or
//     the truck faces away from the way (it drove on past a turn).
// A truck held by the level (kinematic: at a pickup, a drop, a hitch or the
// end) is not guided, nor is a level without an open goal. The guide arrow and
// the map show the same way (GoalArrow, GuideMap).

#include <string>
#include <vector>

#include "objectives/LevelGoals.h"
#include "objectives/RoutePath.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GroundPath.h"
#include "platform/engine/Ui.h"

namespace engine {
class Route;
}

namespace game {

class RouteGuide : public engine::Behaviour {
  TRUCK_COMPONENT(RouteGuide)
 public:
  std::vector<engine::Ref<engine::GameObject>> trucks;
  engine::Ref<engine::GroundPath> path;
  engine::Ref<engine::GameObject> notice;
  engine::Ref<engine::Text> noticeText;
  float warnDistance = 90;
  float nowDistance = 15;
  float turnDegrees = 30;

  void Start() override;
  void LateUpdate() override;

  // Whether there is a way to show now.
  bool guiding() const { return guiding_; }
  // The way from the truck to the goal, on the ground.
  const std::vector<engine::Vec3>& way() const { return way_; }
  // The point `distance` m along the way from the truck (its end when nearer).
  engine::Vec3 Ahead(float distance) const;
  const LevelGoals::Goal* goal() const { return goal_; }
  // What the notice says now; empty while it is hidden.
  const std::string& advice() const { return advice_; }
  // Where the truck is along the route, in metres.
  float progress() const { return along_; }

  static void Describe(engine::Schema<RouteGuide>& s);

 private:
  void Follow(const engine::GameObject& truck);
  void Track(engine::Vec3 at, engine::Vec3 motion);
  std::string Advise(engine::Vec3 at, engine::Vec3 facing, float goalAlong) const;
  void Show(const std::string& advice);
  void Stop();

  LevelGoals goals_;
  engine::Ref<engine::Route> route_;
  RoutePath line_;
  float along_ = -1;  // -1: not yet placed on the route
  bool guiding_ = false;
  const LevelGoals::Goal* goal_ = nullptr;
  std::vector<engine::Vec3> way_;
  std::string advice_;
};

}  // namespace game
