#pragma once
// Small village scenes for the session manager and the level scripts: the
// manager with its panels, and plain objects standing in for levels, trucks,
// goods and fade screens. Frames are stepped by hand.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/StandInServices.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "session/GameManager_CT.h"
#include "support/TestWorld.h"
#include "support/ShippedScenes.h"

namespace village_test {

using testing_support::TestWorld;

// A build list of stub scenes at the shipped indices (1 the menu, 5 the village).
inline engine::BuildList StubBuildList() {
  return testing_support::BuildListOf(std::string(TRUCK_TEST_DIR) + "/village/scenes");
}

inline constexpr int kVillageScene = 5;

// The manager with every reference it needs; `levels` and `levelsAnim` are JSON
// lists of level object names.
inline std::string ManagerObjects(const std::string& levels = "[]", const std::string& levelsAnim = "[]") {
  return R"(
  { "name": "PausePanel", "active": false },
  { "name": "FailPanel", "active": false },
  { "name": "CompletePanel", "active": false },
  { "name": "LoadingPanel", "active": false },
  { "name": "ObjectivePanel", "active": false },
  { "name": "WarningPanel", "active": false },
  { "name": "Sound1", "components": [ { "type": "AudioSource", "clip": "music_village1", "playOnAwake": true } ] },
  { "name": "Sound2", "components": [ { "type": "AudioSource", "clip": "music_village2", "playOnAwake": true } ] },
  { "name": "EngineSound", "components": [ { "type": "AudioSource", "clip": "engine", "pitch": 1.0, "loop": true } ] },
  { "name": "Manager", "components": [ { "type": "GameManager_CT",
      "Pause": "PausePanel", "Fail": "FailPanel", "Complete": "CompletePanel", "Loading": "LoadingPanel",
      "Objective": "ObjectivePanel", "Warning": "WarningPanel",
      "Levels": )" + levels + R"(, "LevelsAnim": )" + levelsAnim + R"(,
      "GameplaySound1": "Sound1", "GameplaySound2": "Sound2", "trucksound": "EngineSound" } ] })";
}

inline std::string Scene(const std::string& objects) {
  return R"({ "name": "village", "objects": [ )" + objects + " ] }";
}

// A village world: stub build list, the random choice of background sound
// lined up in advance.
struct VillageWorld {
  TestWorld t{StubBuildList()};
  engine::ScriptedRandom* random;

  explicit VillageWorld(int backgroundSound = 0) {
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    scripted->Push(backgroundSound);
    random = scripted.get();
    t.world->services().random = std::move(scripted);
  }
  void Load(const std::string& objects) { t.Load(Scene(objects), kVillageScene); }

  game::GameManager_CT& manager() { return t.Get<game::GameManager_CT>("Manager"); }
  bool Active(const std::string& name) { return t.Object(name).activeSelf(); }
  float timeScale() const { return t.world->time().timeScale(); }
  int64_t frame() const { return t.world->time().frameCount(); }
  int Key(std::string_view key) { return t.store->GetInt(key); }
  void SetKey(std::string_view key, int value) { t.store->SetInt(key, value); }
  bool Kinematic(const std::string& name) { return t.Get<engine::Rigidbody>(name).isKinematic(); }

  // The first frame (briefing up), then OK: the level is being played at time scale 1.
  void StartPlaying() {
    t.Frames(1);
    manager().OnOKbtnClick();
  }
  // `entrant`'s box collider enters `point`'s trigger volume.
  void Enter(const std::string& point, const std::string& entrant) {
    t.world->SendTriggerEnter(t.Object(point), t.Get<engine::BoxCollider>(entrant));
  }
  void ToFrame(int64_t n) {
    while (frame() < n) t.Frames(1);
  }
  // None of `events` has happened by frame `n` - 1, and all have by frame `n`.
  struct Event {
    std::string what;
    std::function<bool()> happened;
  };
  void ExpectAt(int64_t n, const std::vector<Event>& events) {
    ToFrame(n - 1);
    for (const Event& e : events) EXPECT_FALSE(e.happened()) << e.what << " already at frame " << frame();
    ToFrame(n);
    for (const Event& e : events) EXPECT_TRUE(e.happened()) << e.what << " not yet at frame " << frame();
  }
};

}  // namespace village_test
