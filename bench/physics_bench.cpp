// What the physics world costs where a scene holds many bodies.
//
//   UnloadBodies/N       the scene unload that the next scene load begins
//                        with, for a scene of N loose cones (a dynamic body and
//                        a box each) that has run a few frames: every body
//                        leaves the physics world.
//   OverlappingBodies/N  60 frames (one second) of a scene whose N loose cones
//                        all stand on one spot, as a scene with a copied object
//                        placed N times over would have them; `heap_MB` is the
//                        memory in use at the end of the second.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void AddCone(engine::World& world, int i, engine::Vec3 at) {
  engine::GameObject& cone = world.activeScene().CreateObject("Cone" + std::to_string(i));
  cone.transform().SetPosition(at);
  cone.AddComponent<engine::Rigidbody>().mass = 4;
  cone.AddComponent<engine::BoxCollider>().size = {0.55f, 0.9f, 0.55f};
}

double HeapMegabytes() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void UnloadBodies(benchmark::State& state) {
  const int count = int(state.range(0));
  app::StandInServices services(1);
  engine::World world(std::move(services.services));
  for (auto _ : state) {
    state.PauseTiming();
    world.InstallScene(std::make_unique<engine::Scene>(world, "cones", -1));
    for (int i = 0; i < count; ++i) AddCone(world, i, {float(i % 100) * 2, 0, float(i / 100) * 2});
    for (int frame = 0; frame < 3; ++frame) world.StepFrame(kFrame);  // a physics step or two
    state.ResumeTiming();
    world.InstallScene(std::make_unique<engine::Scene>(world, "empty", -1));
  }
  state.SetComplexityN(count);
}
BENCHMARK(UnloadBodies)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);

void OverlappingBodies(benchmark::State& state) {
  const int count = int(state.range(0));
  double heap = 0;
  for (auto _ : state) {
    app::StandInServices services(1);
    auto world = std::make_unique<engine::World>(std::move(services.services));
    for (int i = 0; i < count; ++i) AddCone(*world, i, {0, 0, 0});
    for (int frame = 0; frame < 60; ++frame) world->StepFrame(kFrame);
    heap = HeapMegabytes();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["heap_MB"] = heap;
}
BENCHMARK(OverlappingBodies)->Arg(250)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
