// Scene loads: what each scene of the build list costs to load into a world,
// with the store as the menu leaves it for that scene (mode, level, truck).
//
//   SceneBuild             the scene file read, parsed and built into objects
//                          and components, not yet in the world, with every
//                          template it uses read and parsed afresh: a scene's
//                          first load in a run that has not met its templates
//   SceneLoad              a load as the game makes it at the end of a frame,
//                          through the scene manager (which keeps the templates
//                          of the loads before): the scene before it (here, a
//                          copy of itself that has run a frame, as every scene
//                          the game leaves has) taken out, the new one built
//                          and gone live (Awake, OnEnable)
//   SceneLoadAndFirstFrame SceneLoad and the scene's first frame (Start of every
//                          script, the first Update and physics step): until the
//                          player sees the scene at work
//
// The argument is the build index: 0 splash, 1 menu, 2 truck parking,
// 3 trailer parking, 4 truck driving, 5 village.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/SceneLoader.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The keys that the menu writes before it loads each scene: the scene's
// scripts read them as they wake up.
const std::vector<std::pair<const char*, int>> kStoreOfScene[] = {
    {},
    {},
    {{"Mode", 3}, {"Bus", 1}, {"CurrentLvl_Park", 0}},
    {{"Mode", 4}, {"Bus", 1}, {"CurrentLvl_Trans", 0}},
    {{"Mode", 5}, {"Bus", 1}, {"CurrentLvl_Drive", 0}},
    {{"Mode", 1}, {"Bus", 1}, {"CurrentLvlBus", 0}},
};
constexpr int kSceneCount = int(std::size(kStoreOfScene));

engine::BuildList ShippedBuildList() {
  auto loaded = engine::ReadBuildList(TRUCK_SCENE_DIR);
  if (!loaded) throw std::runtime_error("build list: " + loaded.error());
  engine::BuildList list = *std::move(loaded);
  if (int(list.scenes.size()) != kSceneCount) throw std::runtime_error("the build list has another length");
  return list;
}

struct SceneWorld {
  explicit SceneWorld(int buildIndex) : services(1) {
    for (auto [key, value] : kStoreOfScene[buildIndex]) services.store->SetInt(key, value);
    world = std::make_unique<engine::World>(std::move(services.services), ShippedBuildList());
  }
  app::StandInServices services;
  std::unique_ptr<engine::World> world;
};

void Label(benchmark::State& state, engine::World& world) {
  state.SetLabel(world.scenes().buildList().scenes[size_t(state.range(0))].name);
}

void SceneBuild(benchmark::State& state) {
  int index = int(state.range(0));
  SceneWorld w(index);
  for (auto _ : state) {
    engine::SceneLoad built = engine::LoadSceneFile(*w.world, w.world->scenes().buildList(), index);
    if (!built) {
      state.SkipWithError("the scene did not build");
      break;
    }
    state.PauseTiming();  // never going live, its teardown is no part of a load
    built->reset();
    state.ResumeTiming();
  }
  Label(state, *w.world);
}
BENCHMARK(SceneBuild)->DenseRange(0, kSceneCount - 1)->Unit(benchmark::kMillisecond);

void LoadRepeatedly(benchmark::State& state, bool withFirstFrame) {
  int index = int(state.range(0));
  SceneWorld w(index);
  if (!w.world->scenes().LoadNow(index)) throw std::runtime_error("the scene did not load");
  for (auto _ : state) {
    if (!w.world->scenes().LoadNow(index)) {
      state.SkipWithError("the scene did not load");
      break;
    }
    if (withFirstFrame) w.world->StepFrame(kFrame);
    state.PauseTiming();
    if (!withFirstFrame) w.world->StepFrame(kFrame);  // the scene the next load takes out has run
    if (w.world->scenes().pendingLoad()) {
      state.SkipWithError("the scene asked for another at once; the next load would not repeat this one");
      break;
    }
    // Each load starts from the store as the menu left it.
    for (auto [key, value] : kStoreOfScene[index]) w.world->store().SetInt(key, value);
    state.ResumeTiming();
  }
  Label(state, *w.world);
}

void SceneLoad(benchmark::State& state) { LoadRepeatedly(state, false); }
BENCHMARK(SceneLoad)->DenseRange(0, kSceneCount - 1)->Unit(benchmark::kMillisecond);

void SceneLoadAndFirstFrame(benchmark::State& state) { LoadRepeatedly(state, true); }
BENCHMARK(SceneLoadAndFirstFrame)->DenseRange(0, kSceneCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
