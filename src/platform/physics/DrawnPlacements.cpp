#include "platform/physics/DrawnPlacements.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

// The shorter way round from `from` to `to`, degrees.
float TurnBetween(float from, float to) {
  float d = std::fmod(to - from + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

}  // namespace

DrawnPlacements::DrawnPlacements(const World& world)
    : physics_(world.physics()), share_(world.time().stepBlend()) {}

bool DrawnPlacements::blending() const {
  for (const PhysicsWorld::StepMotion& m : physics_.LastStepMotions())
    if (!m.placedSince) return true;
  return false;
}

// A body under a moving one is moved by the same step (physics writes it back
// with its parent), so the nearest motion found is its own.
const PhysicsWorld::StepMotion* DrawnPlacements::MotionOver(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const PhysicsWorld::StepMotion* m = physics_.LastStepMotionOf(*o)) return m->placedSince ? nullptr : m;
  return nullptr;
}

// Drawn as a turn about where physics left the body and a shift to where the
// blend puts it.
Placement DrawnPlacements::Of(const GameObject& object) const {
  const Transform& t = object.transform();
  const PhysicsWorld::StepMotion* m = physics_.LastStepMotions().empty() ? nullptr : MotionOver(object);
  if (!m) return {t.position(), t.rotation()};
  Vec3 drawn = m->from + (m->to - m->from) * share_;
  Quat turn = Quat::Yaw(TurnBetween(m->toYaw, m->fromYaw) * (1.0f - share_));
  return {drawn + turn.Rotate(t.position() - m->to), turn * t.rotation()};
}

}  // namespace engine
