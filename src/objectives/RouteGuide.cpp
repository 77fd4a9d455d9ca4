#include "objectives/RouteGuide.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/FirstActive.h"
#include "platform/vehicle/Route.h"

namespace game {

namespace {

// How far the route is searched behind and ahead of where the truck was, and
// how much nearer another part of it must be to count instead.
constexpr float kSearchBehind = 15, kSearchAhead = 40;
constexpr float kNearerElsewhere = 3;
// A goal the route passes within this is on it; the way ends where it does.
constexpr float kGoalOnRoute = 15;
// A goal this far behind the truck along the route is one it drove past.
constexpr float kBehind = 10;
// Slower than this, the truck's motion says nothing of the leg it is on.
constexpr float kMoving = 0.5f;
// How far along the route a truck off it joins it, at most.
constexpr float kMergeAhead = 20;
// The way this far ahead, more than 110 degrees off the truck's nose, lies behind it.
constexpr float kLookBack = 15;
constexpr float kFacingAway = -0.34f;

engine::Vec3 Ground(engine::Vec3 v) { return {v.x, 0, v.z}; }

// "60 m": round figures, as a driver reads them at speed.
std::string Metres(float m) {
  int step = m >= 30 ? 10 : 5;
  int rounded = std::max(step, int(std::lround(m / float(step))) * step);
  return std::to_string(rounded) + " m";
}

}  // namespace

void RouteGuide::Start() {
  goals_.Collect(world());
  Stop();
}

void RouteGuide::Stop() {
  guiding_ = false;
  goal_ = nullptr;
  way_.clear();
  if (path) path->points.clear();
  Show({});
}

void RouteGuide::Show(const std::string& advice) {
  advice_ = advice;
  if (notice && notice->activeSelf() != !advice.empty()) notice->SetActive(!advice.empty());
  if (noticeText && !advice.empty() && noticeText->text != advice) noticeText->text = advice;
}

void RouteGuide::LateUpdate() {
  engine::GameObject* truck = engine::FirstActive(trucks);
  const auto* body = truck ? truck->GetComponent<engine::Rigidbody>() : nullptr;
  if (!truck || (body && body->isKinematic())) return Stop();
  Follow(*truck);
}

void RouteGuide::Follow(const engine::GameObject& truck) {
  engine::Vec3 at = Ground(truck.transform().position());
  goal_ = goals_.Next(at);
  if (!goal_) return Stop();
  engine::Route* route = engine::ActiveRoute(world());
  if (route != route_.get()) {
    route_ = route;
    line_ = route ? RoutePath::Of(*route) : RoutePath();
    along_ = -1;
  }
  const auto* body = truck.GetComponent<engine::Rigidbody>();
  engine::Vec3 motion = body ? Ground(body->velocity()) : engine::Vec3{};
  if (motion.Length() < kMoving) motion = {};
  Track(at, motion);

  engine::Vec3 goalPoint = LevelGoals::PointOf(*goal_);
  way_.assign(1, at);
  float goalAlong = -1;
  if (!line_.empty()) {
    float ahead = line_.Nearest(goalPoint, along_ - kBehind, line_.length());
    float behind = line_.Nearest(goalPoint, 0, along_);
    goalAlong = line_.Off(goalPoint, behind) + 1 < line_.Off(goalPoint, ahead) ? behind : ahead;
    if (line_.Off(goalPoint, goalAlong) > kGoalOnRoute) goalAlong = -1;
  }
  if (goalAlong >= 0) {
    // A truck off the route joins it further on, as a driver merges, rather
    // than at its nearest point, which may lie behind the truck's shoulder.
    float join = along_;
    if (goalAlong > along_) join = std::min(goalAlong, along_ + std::min(line_.Off(at, along_), kMergeAhead));
    std::vector<engine::Vec3> along = line_.Between(join, goalAlong);
    way_.insert(way_.end(), along.begin(), along.end());
  } else {
    way_.push_back(goalPoint);
  }
  guiding_ = true;
  if (path) path->points = way_;
  Show(goalAlong >= 0 ? Advise(at, truck.transform().forward(), goalAlong) : std::string());
}

// The place near the last one wins unless the truck is clearly nearer to
// another part of the route (it was put back, or cut across to it).
void RouteGuide::Track(engine::Vec3 at, engine::Vec3 motion) {
  if (line_.empty()) return;
  float anywhere = line_.Nearest(at, 0, line_.length(), motion);
  if (along_ >= 0) {
    float near = line_.Nearest(at, along_ - kSearchBehind, along_ + kSearchAhead, motion);
    if (line_.Off(at, near) <= line_.Off(at, anywhere) + kNearerElsewhere) {
      along_ = near;
      return;
    }
  }
  along_ = anywhere;
}

std::string RouteGuide::Advise(engine::Vec3 at, engine::Vec3 facing, float goalAlong) const {
  float toGoal = std::hypot(at.x - way_.back().x, at.z - way_.back().z);
  std::string turnBack = goal_->checkpoint ? "Turn back to the checkpoint" : "Turn back to the goal";
  if (goalAlong < along_ - kBehind && toGoal > kGoalOnRoute) return turnBack;
  // Past a turn it missed, the truck faces away from the way it has to go
  // (unless that way is backed along, as into a bay).
  engine::Vec3 ahead = Ahead(kLookBack) - at;
  bool backing = line_.ReverseAt(along_) || line_.NextGearChange(along_, kLookBack).has_value();
  if (!backing && std::hypot(ahead.x, ahead.z) > kLookBack / 2 &&
      engine::Dot(engine::Normalized({ahead.x, 0, ahead.z}), engine::Normalized({facing.x, 0, facing.z})) < kFacingAway)
    return turnBack;
  auto bend = line_.NextBend(along_, warnDistance, turnDegrees);
  auto gear = line_.NextGearChange(along_, warnDistance);
  // A truck short of the route's first point has that far to go as well.
  float lead = along_ <= 0 ? line_.Off(at, 0) : 0;
  auto when = [&](float where) {
    float d = where - along_ + lead;
    return d <= nowDistance ? std::string(" now") : " in " + Metres(d);
  };
  if (gear && (!bend || *gear <= bend->along)) {
    bool toReverse = !line_.ReverseAt(*gear);
    return (toReverse ? "Stop and reverse" : "Stop and drive forward") + when(*gear);
  }
  if (bend) return (bend->degrees > 0 ? "Turn right" : "Turn left") + when(bend->along);
  return {};
}

engine::Vec3 RouteGuide::Ahead(float distance) const {
  if (way_.empty()) return {};
  for (size_t i = 1; i < way_.size(); ++i) {
    engine::Vec3 d = way_[i] - way_[i - 1];
    float length = std::hypot(d.x, d.z);
    if (distance <= length && length > 0) return way_[i - 1] + d * (distance / length);
    distance -= length;
  }
  return way_.back();
}

void RouteGuide::Describe(engine::Schema<RouteGuide>& s) {
  s.Field("trucks", &RouteGuide::trucks)
      .Field("path", &RouteGuide::path)
      .Field("notice", &RouteGuide::notice)
      .Field("noticeText", &RouteGuide::noticeText)
      .Field("warnDistance", &RouteGuide::warnDistance)
      .Field("nowDistance", &RouteGuide::nowDistance)
      .Field("turnDegrees", &RouteGuide::turnDegrees);
}

TRUCK_REGISTER(RouteGuide)

}  // namespace game
