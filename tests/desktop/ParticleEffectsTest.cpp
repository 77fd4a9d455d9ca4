// The window's sparks: what an effect emits is bounded by the pool's free
// slots, whatever rate the effect asks for, and a full pool owes nothing.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include "desktop/render/ParticleEffects.h"
#include "platform/engine/ParticleEffect.h"
#include "support/TestWorld.h"

namespace {

using desktop::ParticleEffects;

struct Emitter {
  engine::EffectKind kind;
  float rate;
  size_t afterOneFrame;  // sparks live after one frame of 1/60 s
};

class SparkPool : public ::testing::TestWithParam<Emitter> {};

// Rates far beyond what a scene may ask for (set in code, past the scene's
// range) fill the pool in one frame and stop there; the frame ends as any
// other does.
TEST_P(SparkPool, AnEffectEmitsNoMoreThanThePoolHasRoomFor) {
  const Emitter& c = GetParam();
  testing_support::TestWorld t;
  t.Load(R"({ "name": "sky", "objects": [ { "name": "Show" } ] })");
  auto& effect = t.Object("Show").AddComponent<engine::ParticleEffect>();
  effect.kind = c.kind;
  effect.rate = c.rate;
  ParticleEffects sparks;
  sparks.Update(*t.world, 1.0f / 60, {0, 10, -20}, {0, 0, 1});
  EXPECT_EQ(sparks.live(), c.afterOneFrame);
  for (int frame = 0; frame < 120; ++frame) {
    sparks.Update(*t.world, 1.0f / 60, {0, 10, -20}, {0, 0, 1});
    EXPECT_LE(sparks.live(), ParticleEffects::kMaxParticles);
  }
  // Gone quiet, the effect owes nothing: the sky empties as the sparks die.
  effect.rate = 0;
  for (int frame = 0; frame < 600; ++frame) sparks.Update(*t.world, 1.0f / 60, {0, 10, -20}, {0, 0, 1});
  EXPECT_EQ(sparks.live(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SparkPool,
    ::testing::Values(Emitter{engine::EffectKind::Fireworks, 120.0f, 2},
                      Emitter{engine::EffectKind::Fireworks, 1e7f, ParticleEffects::kMaxParticles},
                      Emitter{engine::EffectKind::Fireworks, 3e38f, ParticleEffects::kMaxParticles},
                      Emitter{engine::EffectKind::Arrival, 3.0f, 5},
                      Emitter{engine::EffectKind::Arrival, 1e7f, ParticleEffects::kMaxParticles},
                      Emitter{engine::EffectKind::Arrival, 3e38f, ParticleEffects::kMaxParticles}),
    [](const ::testing::TestParamInfo<Emitter>& info) { return "Case" + std::to_string(info.index); });

}  // namespace

#endif  // TRUCK_HAS_DESKTOP
