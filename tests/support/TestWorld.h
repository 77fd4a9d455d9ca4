#pragma once
// A world for tests: test services, scenes from JSON text, frames stepped by hand
// at 60 frames a second of real time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/vehicle/VehicleFlags.h"
#include "platform/scene/SceneLoader.h"
#include "progress/SessionFlags.h"

namespace testing_support {

inline constexpr double kFrame = 1.0 / 60.0;

class TestWorld {
 public:
  explicit TestWorld(engine::BuildList buildList = {}, uint64_t seed = 1) : services_(seed) {
    store = services_.store;
    clock = services_.clock;
    network = services_.network;
    urls = services_.urls;
    world = std::make_unique<engine::World>(std::move(services_.services), std::move(buildList));
  }

  // Loads `json` as the active scene; the test fails on any scene error.
  engine::Scene& Load(const std::string& json, int buildIndex = -1) {
    engine::SceneLoad loaded = engine::LoadSceneText(*world, TRUCK_TEST_DIR, "test.json", json, buildIndex);
    if (!loaded) {
      for (auto& e : loaded.error()) ADD_FAILURE() << e;
      throw std::runtime_error("scene did not load");
    }
    world->InstallScene(std::move(*loaded));
    return world->activeScene();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->StepFrame(kFrame);
  }
  // Steps whole frames until `seconds` of real time have passed.
  void Seconds(double seconds) { Frames(int(seconds * 60.0 + 0.5)); }

  engine::GameObject& Object(const std::string& name) {
    engine::GameObject* o = world->Find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  template <class T>
  T& Get(const std::string& name) {
    T* c = Object(name).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + name);
    return *c;
  }
  // The session flags of this world's run, the game's and the vehicle package's.
  game::SessionFlags& flags() { return game::SessionFlags::Of(*world); }
  engine::VehicleFlags& vehicleFlags() { return engine::VehicleFlags::Of(*world); }
  const std::vector<std::string>& logLines() const { return world->log().lines(); }

  engine::MemoryStore* store;
  engine::ManualClock* clock;
  engine::SwitchableNetwork* network;
  engine::RecordingUrlOpener* urls;
  std::unique_ptr<engine::World> world;

 private:
  app::StandInServices services_;
};

}  // namespace testing_support
