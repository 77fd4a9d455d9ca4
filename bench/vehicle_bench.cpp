// Vehicle step: what one frame costs with the heaviest truck of the game (the
// biggest articulated truck) driving, with the follow camera and the on-screen
// controls of a level. Two cases: driven by held inputs (a player) and by the
// autopilot along a route (the headless level runs).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/MobileControls.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A round course of twelve points, 120 m across; the level starts again when the
// autopilot has driven it (outside the timing).
std::string Course() {
  std::string points;
  for (int i = 0; i < 12; ++i) {
    float a = float(i) / 12 * 2 * 3.14159265f;
    points += std::string(i ? "," : "") + R"({ "name": "P)" + std::to_string(i) + R"(", "position": [)" +
              std::to_string(60 * std::sin(a) + 0) + ", 0, " + std::to_string(60 * (1 - std::cos(a)) + 20) +
              R"(], "components": [ { "type": "Waypoint", "speed": 9, "radius": 4 } ] })";
  }
  return points;
}

std::string Scene(bool autopilot) {
  std::string route = R"(,
    { "name": "Route", "components": [ { "type": "Route" } ], "children": [ )" + Course() + R"( ] },
    { "name": "Pilot", "components": [ { "type": "Autopilot" } ] })";
  return R"({ "name": "bench", "objects": [
    { "name": "Rig", "template": "templates/vehicles/trailer_truck3.json" },
    { "name": "MainCamera", "template": "templates/vehicles/follow_camera.json", "params": { "TARGETS": ["Rig"] } },
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Controls", "template": "templates/vehicles/driving_controls.json" } ] } )" +
         (autopilot ? route : "") + " ] }";
}

struct Level {
  explicit Level(bool autopilot) : services(1) {
    world = std::make_unique<engine::World>(std::move(services.services));
    engine::SceneLoad loaded = engine::LoadSceneText(*world, TRUCK_SCENE_DIR, "bench.json", Scene(autopilot));
    if (!loaded) throw std::runtime_error(loaded.error().empty() ? "scene did not load" : loaded.error()[0]);
    world->InstallScene(std::move(*loaded));
    if (!autopilot) engine::MobileControls::Of(*world).SetSourceInput(engine::InputSource::Desktop, {0.5f, 0, 0.3f});
    for (int i = 0; i < 600; ++i) world->StepFrame(kFrame);  // under way, at pace
  }
  app::StandInServices services;
  std::unique_ptr<engine::World> world;
};

void VehicleStepDriven(benchmark::State& state) {
  Level level(false);
  for (auto _ : state) level.world->StepFrame(kFrame);
}
BENCHMARK(VehicleStepDriven)->Unit(benchmark::kMicrosecond);

void VehicleStepAutopilot(benchmark::State& state) {
  auto level = std::make_unique<Level>(true);
  int laps = 0;
  for (auto _ : state) {
    level->world->StepFrame(kFrame);
    if (level->world->FindAll<engine::Autopilot>().front()->routeDone()) {
      state.PauseTiming();
      level = std::make_unique<Level>(true);
      ++laps;
      state.ResumeTiming();
    }
  }
  state.counters["laps"] = laps;
}
BENCHMARK(VehicleStepAutopilot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
