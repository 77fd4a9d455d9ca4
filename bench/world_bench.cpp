// The world's own costs, apart from the scripts it runs.
//
//   ComponentQuery/*   one look-up of the live components of a class in the
//                      heaviest level of the truck driving scene (its town and
//                      ten levels: the most components of any scene), as the
//                      autopilot (route, truck), the gear control, the desktop's
//                      renderer (every shape) and play scripts make them; a
//                      class with few components, one with many, and two base
//                      classes (every collider, every script)
//   UnloadColliders/N  the scene unload that the next scene load begins with,
//                      for a scene of N static colliders: every one leaves the
//                      physics world and the world's records
//   UnloadBodies/N     the same for N loose cones (a dynamic body and a box
//                      each): every body leaves the physics world
//   ReloadBodies/N     a scene of N loose cones left for another of N: the
//                      unload, the new cones and the first physics step

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ShippedLevel.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/TruckController.h"

namespace {

bench::ShippedLevel& DrivingLevel() {
  static bench::ShippedLevel level(bench::kGameplayScenes[2], bench::Driver::ByHand);
  return level;
}

template <class T>
void FindAll(benchmark::State& state) {
  const engine::World& world = *DrivingLevel().world;
  size_t found = 0;
  for (auto _ : state) {
    auto all = world.FindAll<T>();
    found = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["found"] = double(found);
}

template <class T>
void ForEachComponent(benchmark::State& state) {
  const engine::World& world = *DrivingLevel().world;
  size_t found = 0;
  for (auto _ : state) {
    found = 0;
    world.ForEachComponent<T>([&](const T& c) {
      benchmark::DoNotOptimize(&c);
      ++found;
    });
  }
  state.counters["found"] = double(found);
}

BENCHMARK_TEMPLATE(FindAll, engine::Route)->Name("ComponentQuery/FindAll<Route>");
BENCHMARK_TEMPLATE(FindAll, engine::TruckController)->Name("ComponentQuery/FindAll<TruckController>");
BENCHMARK_TEMPLATE(FindAll, engine::MeshRenderer)->Name("ComponentQuery/FindAll<MeshRenderer>");
BENCHMARK_TEMPLATE(FindAll, engine::Collider)->Name("ComponentQuery/FindAll<Collider>");
BENCHMARK_TEMPLATE(FindAll, engine::Behaviour)->Name("ComponentQuery/FindAll<Behaviour>");
BENCHMARK_TEMPLATE(ForEachComponent, engine::MeshRenderer)->Name("ComponentQuery/ForEachComponent<MeshRenderer>");

// N posts two metres apart; `loose` ones with a body of their own.
void Unload(benchmark::State& state, bool loose) {
  const int count = int(state.range(0));
  app::StandInServices services(1);
  engine::World world(std::move(services.services));
  for (auto _ : state) {
    state.PauseTiming();
    world.InstallScene(std::make_unique<engine::Scene>(world, "colliders", -1));
    for (int i = 0; i < count; ++i) {
      engine::GameObject& post = world.activeScene().CreateObject("Post" + std::to_string(i));
      post.transform().SetPosition({float(i % 100) * 2, 0, float(i / 100) * 2});
      if (loose) post.AddComponent<engine::Rigidbody>().mass = 4;
      post.AddComponent<engine::BoxCollider>();
    }
    for (int frame = 0; frame < 3; ++frame) world.StepFrame(bench::kFrame);  // a physics step or two
    state.ResumeTiming();
    world.InstallScene(std::make_unique<engine::Scene>(world, "empty", -1));
  }
  state.SetComplexityN(count);
}
// The scene of N loose posts left for another of N: the unload, the next
// scene's posts, and its first physics step.
void ReloadBodies(benchmark::State& state) {
  const int count = int(state.range(0));
  app::StandInServices services(1);
  engine::World world(std::move(services.services));
  auto load = [&] {
    world.InstallScene(std::make_unique<engine::Scene>(world, "posts", -1));
    for (int i = 0; i < count; ++i) {
      engine::GameObject& post = world.activeScene().CreateObject("Post" + std::to_string(i));
      post.transform().SetPosition({float(i % 100) * 2, 0, float(i / 100) * 2});
      post.AddComponent<engine::Rigidbody>().mass = 4;
      post.AddComponent<engine::BoxCollider>();
    }
    world.physics().Step(float(engine::Time::kFixedDeltaTime));
  };
  load();
  for (auto _ : state) load();
  state.SetComplexityN(count);
}
void UnloadColliders(benchmark::State& state) { Unload(state, false); }
void UnloadBodies(benchmark::State& state) { Unload(state, true); }
BENCHMARK(UnloadColliders)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(UnloadBodies)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadBodies)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
