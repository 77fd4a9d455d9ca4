// Level frames: what one headless frame costs (World::StepFrame of 1/60 s: the
// level's scripts, the truck, the physics step with every collider of the
// level, the follow camera) in the heaviest level of each gameplay scene, the
// tenth, with the heaviest truck of the mode (ShippedLevel.h).
//
//   LevelFrame        driven by the autopilot along the level's route, as the
//                     scene tests and `autopilot` in a play script drive it;
//                     when the level is over it starts again, outside the timing.
//   LevelFrameByHand  driven by held controls (half gas, a little steering), as
//                     a player drives: the frame without the autopilot.
//   LevelFrameStaticColliders
//                     LevelFrame with that many extra static cones (a box
//                     collider and three shapes each, as the level's own cones)
//                     on a field beside the level, where the truck never goes:
//                     what standing scenery costs a frame.
//   LevelFrameRestingCones
//                     LevelFrame with that many extra cones on the same field,
//                     static (0) or loose (1: a light dynamic body each, as a
//                     cone that can be knocked over), at rest by the time the
//                     timing starts: what bodies at rest cost a frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "ShippedLevel.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using bench::Driver;
using bench::kFrame;
using bench::kGameplayScenes;
using bench::ShippedLevel;

// `count` cones two metres apart, fifty to a row, 400 m off the level; loose
// ones with a body of their own.
void AddCones(engine::World& world, int count, bool loose) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject& cone = world.activeScene().CreateObject("ExtraCone" + std::to_string(i));
    cone.SetActive(false);  // set up, then switched on: the collider joins at its size
    cone.SetTag("obsticle");
    cone.transform().SetPosition({400.0f + float(i % 50) * 2, 0, float(i / 50) * 2});
    if (loose) cone.AddComponent<engine::Rigidbody>().mass = 4;
    cone.AddComponent<engine::BoxCollider>().size = {0.55f, 0.9f, 0.55f};
    for (engine::MeshShape shape : {engine::MeshShape::Box, engine::MeshShape::Cone, engine::MeshShape::Cylinder})
      cone.AddComponent<engine::MeshRenderer>().shape = shape;
    cone.SetActive(true);
  }
}

template <class Setup>
void RunAutopilotLevel(benchmark::State& state, const bench::GameplayScene& scene, Setup setup) {
  auto level = std::make_unique<ShippedLevel>(scene, Driver::Autopilot, setup);
  int restarts = 0;
  for (auto _ : state) {
    level->world->StepFrame(kFrame);
    if (level->over()) {
      state.PauseTiming();
      level = std::make_unique<ShippedLevel>(scene, Driver::Autopilot, setup);
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["restarts"] = restarts;
  state.counters["resting"] = level->world->physics().CountBodies().resting;
  state.SetLabel(level->label());
}

void LevelFrame(benchmark::State& state) {
  RunAutopilotLevel(state, kGameplayScenes[state.range(0)], [](engine::World&) {});
}
BENCHMARK(LevelFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void LevelFrameByHand(benchmark::State& state) {
  ShippedLevel level(kGameplayScenes[state.range(0)], Driver::ByHand);
  for (auto _ : state) level.world->StepFrame(kFrame);
  state.SetLabel(level.label());
}
BENCHMARK(LevelFrameByHand)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void LevelFrameStaticColliders(benchmark::State& state) {
  const int cones = int(state.range(1));
  RunAutopilotLevel(state, kGameplayScenes[state.range(0)], [cones](engine::World& w) { AddCones(w, cones, false); });
}
BENCHMARK(LevelFrameStaticColliders)
    ->ArgsProduct({{0, 1, 2}, {0, 2000}})
    ->ArgNames({"scene", "cones"})
    ->Unit(benchmark::kMicrosecond);

void LevelFrameRestingCones(benchmark::State& state) {
  const int cones = int(state.range(1));
  const bool loose = state.range(2) != 0;
  RunAutopilotLevel(state, kGameplayScenes[state.range(0)],
                    [cones, loose](engine::World& w) { AddCones(w, cones, loose); });
}
BENCHMARK(LevelFrameRestingCones)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int scene : {0, 1, 2})
        for (auto [cones, loose] : {std::pair{0, 0}, std::pair{8000, 0}, std::pair{8000, 1}}) b->Args({scene, cones, loose});
    })
    ->ArgNames({"scene", "cones", "loose"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
