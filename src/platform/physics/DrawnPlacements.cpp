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

DrawnPlacements::DrawnPlacements(const World& world) {
  std::vector<PhysicsWorld::StepMotion> motions;
  world.physics().LastStepMotions(motions);
  if (motions.empty()) return;
  float share = world.time().stepBlend();
  blends_.reserve(motions.size());
  for (const PhysicsWorld::StepMotion& m : motions) {
    Vec3 drawn = m.from + (m.to - m.from) * share;
    float turnBack = TurnBetween(m.toYaw, m.fromYaw) * (1.0f - share);
    blends_.push_back({m.object, m.to, drawn, Quat::Yaw(turnBack)});
  }
}

// The nearest moving body at or over `object`. A body under a moving one is
// moved by the same step (physics writes it back with its parent), so the
// nearest blend found is its own.
const DrawnPlacements::Blend* DrawnPlacements::BlendOver(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const Blend& b : blends_)
      if (b.body == o) return &b;
  return nullptr;
}

Placement DrawnPlacements::Of(const GameObject& object) const {
  const Transform& t = object.transform();
  const Blend* blend = blends_.empty() ? nullptr : BlendOver(object);
  if (!blend) return {t.position(), t.rotation()};
  return {blend->drawn + blend->turn.Rotate(t.position() - blend->pivot), blend->turn * t.rotation()};
}

}  // namespace engine
