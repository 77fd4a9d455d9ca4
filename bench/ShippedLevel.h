#pragma once
// The heaviest level of a shipped gameplay scene, loaded through the build list
// as the menu leaves it: the tenth level (the longest routes, the most cones,
// walls, barriers and checkpoints) with the heaviest truck of the mode ("Bus" =
// 3). The whole scene is in the world: ten levels (nine of them inactive), the
// environment and the canvas. Driven by the autopilot along the level's route,
// or by held controls (half gas, a little steering) as a player drives.

#include <memory>
#include <stdexcept>
#include <string>

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/MobileControls.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

struct GameplayScene {
  int buildIndex;
  const char* levelKey;
};
// 0 truck parking (build index 2), 1 trailer parking (3), 2 truck driving (4).
constexpr GameplayScene kGameplayScenes[] = {{2, "CurrentLvl_Park"}, {3, "CurrentLvl_Trans"}, {4, "CurrentLvl_Drive"}};

inline engine::BuildList ShippedBuildList() {
  auto list = engine::ReadBuildList(TRUCK_SCENE_DIR);
  if (!list) throw std::runtime_error("build list: " + list.error());
  return *std::move(list);
}

enum class Driver { Autopilot, ByHand };

class ShippedLevel {
 public:
  static constexpr int kTenthLevel = 9;
  static constexpr int kHeaviestTruck = 3;

  // `beforeStart` runs on the loaded scene before its first frame (a benchmark
  // adds what it measures there).
  template <class Setup>
  ShippedLevel(const GameplayScene& scene, Driver driver, Setup&& beforeStart) : services(1) {
    services.store->SetInt("Bus", kHeaviestTruck);
    services.store->SetInt(scene.levelKey, kTenthLevel);
    world = std::make_unique<engine::World>(std::move(services.services), ShippedBuildList());
    if (!world->scenes().LoadNow(scene.buildIndex)) throw std::runtime_error("the scene did not load");
    beforeStart(*world);
    world->StepFrame(kFrame);
    if (driver == Driver::Autopilot)
      world->activeScene().CreateObject("Autopilot").AddComponent<engine::Autopilot>();
    else
      engine::MobileControls::Of(*world).SetSourceInput(engine::InputSource::Desktop, {0.5f, 0, 0.1f});
    completePanel = world->Find("CompletePanel");
    for (int i = 0; i < 300; ++i) world->StepFrame(kFrame);  // under way
  }
  ShippedLevel(const GameplayScene& scene, Driver driver) : ShippedLevel(scene, driver, [](engine::World&) {}) {}

  // The level's completion panel shows.
  bool over() const { return completePanel->activeSelf(); }
  std::string label() const {
    return world->scenes().buildList().scenes[size_t(world->activeScene().buildIndex())].name + " level 10";
  }

  app::StandInServices services;
  std::unique_ptr<engine::World> world;
  engine::GameObject* completePanel = nullptr;
};

}  // namespace bench
