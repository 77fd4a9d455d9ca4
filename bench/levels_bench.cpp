// Level frames: what one headless frame costs (World::StepFrame of 1/60 s: the
// level's scripts, the truck, the physics step with every collider of the
// level, the follow camera) in the heaviest level of each gameplay scene, the
// tenth, with the heaviest truck of the mode. The scene is loaded through the
// build list as the menu leaves it.
//
//   LevelFrame        driven by the autopilot along the level's route, as the
//                     scene tests and `autopilot` in a play script drive it;
//                     when the level is over it starts again, outside the timing.
//   LevelFrameByHand  driven by held controls (half gas, a little steering), as
//                     a player drives: the frame without the autopilot.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/TestServices.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/MobileControls.h"
#include "progress/SessionFlags.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTenthLevel = 9;
constexpr int kHeaviestTruck = 3;

struct Scene {
  int buildIndex;
  const char* levelKey;
};
constexpr Scene kScenes[] = {{2, "CurrentLvl_Park"}, {3, "CurrentLvl_Trans"}, {4, "CurrentLvl_Drive"}};

engine::BuildList ShippedBuildList() {
  std::string error;
  engine::BuildList list = engine::BuildList::Load(TRUCK_SCENE_DIR, error);
  if (list.scenes.empty()) throw std::runtime_error("build list: " + error);
  return list;
}

struct Level {
  Level(const Scene& scene, bool autopilot) : services(1) {
    game::ResetSessionFlags();
    engine::MobileControls::Instance().Reset();
    services.store->SetInt("Bus", kHeaviestTruck);
    services.store->SetInt(scene.levelKey, kTenthLevel);
    world = std::make_unique<engine::World>(std::move(services.services), ShippedBuildList());
    if (!world->scenes().LoadNow(scene.buildIndex)) throw std::runtime_error("the scene did not load");
    world->StepFrame(kFrame);
    if (autopilot)
      world->activeScene().CreateObject("Autopilot").AddComponent<engine::Autopilot>();
    else
      engine::MobileControls::Instance().SetSourceInput(engine::InputSource::Desktop, {0.5f, 0, 0.1f});
    completePanel = world->Find("CompletePanel");
    for (int i = 0; i < 300; ++i) world->StepFrame(kFrame);  // under way
  }
  bool over() const { return completePanel->activeSelf(); }

  engine::TestServices services;
  std::unique_ptr<engine::World> world;
  engine::GameObject* completePanel = nullptr;
};

void LevelFrame(benchmark::State& state) {
  const Scene& scene = kScenes[state.range(0)];
  auto level = std::make_unique<Level>(scene, true);
  int restarts = 0;
  for (auto _ : state) {
    level->world->StepFrame(kFrame);
    if (level->over()) {
      state.PauseTiming();
      level = std::make_unique<Level>(scene, true);
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["restarts"] = restarts;
  state.SetLabel(level->world->scenes().buildList().scenes[size_t(scene.buildIndex)].name + " level 10");
}
BENCHMARK(LevelFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void LevelFrameByHand(benchmark::State& state) {
  const Scene& scene = kScenes[state.range(0)];
  Level level(scene, false);
  for (auto _ : state) level.world->StepFrame(kFrame);
  state.SetLabel(level.world->scenes().buildList().scenes[size_t(scene.buildIndex)].name + " level 10");
}
BENCHMARK(LevelFrameByHand)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
