#pragma once
// A visual effect that the desktop runtime plays while its object is active:
// `fireworks` (rockets that burst in colour above the object) or `arrival`
// (sparkles rising from a ring around it, where the truck reached its goal).
// Pure decoration: the headless runtime keeps it as data and nothing reads it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class EffectKind { Fireworks, Arrival };

class ParticleEffect : public Component {
  TRUCK_COMPONENT(ParticleEffect)
 public:
  EffectKind kind = EffectKind::Fireworks;
  Color color{1.0f, 0.82f, 0.25f, 1};
  float radius = 3.0f;  // metres: spread of the bursts, or of the ring
  float rate = 1.0f;    // rockets per second, or hundreds of sparkles per second
  // The most a scene may ask for: at 50 either kind fills the window's pool of
  // sparks (50 rockets a second burst into 90 sparks each, 5000 sparkles a
  // second live over a second each), so more could only be dropped.
  static constexpr float kMaxRate = 50.0f;

  static void Describe(Schema<ParticleEffect>& s);
};

}  // namespace engine
