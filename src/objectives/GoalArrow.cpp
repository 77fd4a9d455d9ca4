#include "objectives/GoalArrow.h"

#include <cmath>

#include "platform/physics/DrawnPlacements.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/FirstActive.h"

namespace game {

void GoalArrow::Start() { goals_.Collect(world()); }

void GoalArrow::LateUpdate() {
  engine::GameObject* truck = engine::FirstActive(trucks);
  engine::Vec3 at = truck ? truck->transform().position() : engine::Vec3{};
  goal_ = truck ? goals_.Next(at) : nullptr;
  const auto* body = truck ? truck->GetComponent<engine::Rigidbody>() : nullptr;
  bool guiding = goal_ && !(body && body->isKinematic());
  if (pointer && pointer->activeSelf() != guiding) pointer->SetActive(guiding);
  if (!guiding) return;
  target_ = LevelGoals::PointOf(*goal_);
  if (guide && guide->guiding()) {
    engine::Vec3 ahead = guide->Ahead(aimAhead);
    // Standing at the way's end, the way says nothing of a direction.
    if (std::hypot(ahead.x - at.x, ahead.z - at.z) > 1) target_ = ahead;
  }
  engine::Vec3 to = target_ - at;
  float goalYaw = std::atan2(to.x, to.z) * engine::kRadToDeg;
  float viewYaw = (view ? view->transform() : truck->transform()).rotation().YawDegrees();
  // Over the truck as it is drawn, not a step ahead of it.
  engine::Vec3 over = engine::DrawnPlacements(world()).Of(*truck).position;
  transform().SetPosition({over.x, over.y + height, over.z});
  // Pointed within the view's frame, leaned back about its right-hand axis,
  // then turned with the view.
  transform().SetRotation(engine::Quat::Yaw(viewYaw) * engine::Quat::AxisAngle({1, 0, 0}, -lean) *
                          engine::Quat::Yaw(goalYaw - viewYaw));
}

void GoalArrow::Describe(engine::Schema<GoalArrow>& s) {
  s.Field("trucks", &GoalArrow::trucks)
      .Field("pointer", &GoalArrow::pointer)
      .Field("view", &GoalArrow::view)
      .Field("guide", &GoalArrow::guide)
      .Field("aimAhead", &GoalArrow::aimAhead)
      .Field("height", &GoalArrow::height)
      .Field("lean", &GoalArrow::lean);
}

TRUCK_REGISTER(GoalArrow)

}  // namespace game
