// What the physics world costs where a scene holds many bodies (bodies at
// rest in a level: levels_bench; a whole scene's unload: world_bench).
//
//   RemoveBodies/N       N loose cones (a dynamic body and a box each, two
//                        metres apart, a few frames old) taken out of the
//                        physics world one by one, each cone's object
//                        switched off, and the step after, which destroys their
//                        Box2D bodies together.
//   StepBodies/N/field   one headless frame of N loose cones: two metres apart
//                        at rest (0: they have fallen asleep and left Box2D's
//                        step), all moving side by side (1: 5 m/s, never
//                        meeting), or asleep a metre apart (2: too close to one
//                        another to leave Box2D, each one's neighbours within
//                        the margin of its stand-in).
//   BlendedPlacements/N  where the picture draws each of N moving cones (each
//                        with a mesh under it, as a cone's shapes are), looked
//                        up once each as a frame's drawing does.
//   OverlappingBodies/N  60 frames (one second) of a scene whose N loose cones
//                        all stand on one spot, as a scene with a copied object
//                        placed N times over would have them; `heap_MB` is the
//                        memory in use at the end of the second, and
//                        `slowest_frame_ms` the longest of the 60 frames.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DrawnPlacements.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void AddCone(engine::World& world, int i, engine::Vec3 at) {
  engine::GameObject& cone = world.activeScene().CreateObject("Cone" + std::to_string(i));
  cone.SetActive(false);  // set up, then switched on: the collider joins at its size
  cone.transform().SetPosition(at);
  cone.AddComponent<engine::Rigidbody>().mass = 4;
  cone.AddComponent<engine::BoxCollider>().size = {0.55f, 0.9f, 0.55f};
  cone.SetActive(true);
}

double HeapMegabytes() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void RemoveBodies(benchmark::State& state) {
  const int count = int(state.range(0));
  app::StandInServices services(1);
  engine::World world(std::move(services.services));
  for (auto _ : state) {
    state.PauseTiming();
    world.InstallScene(std::make_unique<engine::Scene>(world, "cones", -1));
    std::vector<engine::GameObject*> cones;
    for (int i = 0; i < count; ++i) {
      AddCone(world, i, {float(i % 100) * 2, 0, float(i / 100) * 2});
      cones.push_back(world.activeScene().objects().back().get());
    }
    for (int frame = 0; frame < 3; ++frame) world.StepFrame(kFrame);  // a physics step or two
    state.ResumeTiming();
    for (engine::GameObject* cone : cones) cone->SetActive(false);
    world.physics().Step(float(engine::Time::kFixedDeltaTime));
  }
  state.SetComplexityN(count);
}
BENCHMARK(RemoveBodies)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);

// `count` cones in rows of 100, `spacing` metres apart; `moving` ones under way
// along their rows' length, all at the same speed, undamped.
std::unique_ptr<engine::World> ConeField(int count, bool moving, float spacing = 2) {
  app::StandInServices services(1);
  auto world = std::make_unique<engine::World>(std::move(services.services));
  for (int i = 0; i < count; ++i) {
    AddCone(*world, i, {float(i % 100) * spacing, 0, float(i / 100) * spacing});
    engine::GameObject& cone = *world->activeScene().objects().back();
    cone.GetComponent<engine::Rigidbody>()->linearDamping = 0;
    engine::GameObject& shape = world->activeScene().CreateObject("ConeShape" + std::to_string(i));
    shape.SetParent(&cone);
    shape.AddComponent<engine::MeshRenderer>().shape = engine::MeshShape::Cone;
  }
  for (int frame = 0; frame < 120; ++frame) world->StepFrame(kFrame);  // at rest
  if (moving) {
    for (const auto& o : world->activeScene().objects())
      if (auto* body = o->GetComponent<engine::Rigidbody>()) body->SetVelocity({5, 0, 0});
    for (int frame = 0; frame < 3; ++frame) world->StepFrame(kFrame);
  }
  return world;
}

void StepBodies(benchmark::State& state) {
  const int field = int(state.range(1));
  auto world = ConeField(int(state.range(0)), field == 1, field == 2 ? 1.0f : 2.0f);
  for (auto _ : state) world->StepFrame(kFrame);
  engine::PhysicsWorld::BodyCounts counts = world->physics().CountBodies();
  state.counters["active"] = counts.active;
  state.counters["resting"] = counts.resting;
}
BENCHMARK(StepBodies)
    ->ArgsProduct({{1000, 8000}, {0, 1, 2}})
    ->ArgNames({"", "field"})
    ->Unit(benchmark::kMicrosecond);

void BlendedPlacements(benchmark::State& state) {
  auto world = ConeField(int(state.range(0)), true);
  std::vector<const engine::GameObject*> shapes;
  world->ForEachComponent<engine::MeshRenderer>([&](const engine::MeshRenderer& m) { shapes.push_back(&m.gameObject()); });
  for (auto _ : state) {
    const engine::DrawnPlacements drawn(*world);
    float sum = 0;
    for (const engine::GameObject* shape : shapes) sum += drawn.Of(*shape).position.x;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["blended"] = double(world->physics().LastStepMotions().size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BlendedPlacements)->Arg(10)->Arg(100)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMicrosecond);

void OverlappingBodies(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int count = int(state.range(0));
  double heap = 0, slowest = 0;
  for (auto _ : state) {
    app::StandInServices services(1);
    auto world = std::make_unique<engine::World>(std::move(services.services));
    for (int i = 0; i < count; ++i) AddCone(*world, i, {0, 0, 0});
    for (int frame = 0; frame < 60; ++frame) {
      Clock::time_point start = Clock::now();
      world->StepFrame(kFrame);
      slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    heap = HeapMegabytes();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["heap_MB"] = heap;
  state.counters["slowest_frame_ms"] = slowest;
}
BENCHMARK(OverlappingBodies)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
