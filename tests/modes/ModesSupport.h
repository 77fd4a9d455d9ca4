#pragma once
// Helpers shared by the mode tests: a build list whose every entry is an empty
// scene (so menu loads and replays can be asked for and carried out), a network
// B that records what it is asked, and the error lines the engine writes when a
// script step fails.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/adnetworks/NetworkB.h"
#include "platform/engine/SceneManager.h"
#include "support/TestWorld.h"

namespace modes_support {

inline engine::BuildList EmptyBuildList() {
  engine::BuildList list;
  list.sceneDir = TRUCK_TEST_DIR;
  for (const char* name : {"splash", "menu", "truck_parking", "trailer_parking", "truck_driving", "village"})
    list.scenes.push_back({name, "modes/scenes/empty.json"});
  return list;
}

class RecordingNetworkB : public engine::ads::NetworkB {
 public:
  bool ready = false;
  mutable int readyQuestions = 0;
  std::vector<std::string> loads;

  bool IsSupported() const override { return true; }
  bool IsInitialized() const override { return true; }
  void Initialize(const std::string&, bool) override {}
  bool IsReady() const override {
    ++readyQuestions;
    return ready;
  }
  bool IsReady(const std::string&) const override {
    ++readyQuestions;
    return ready;
  }
  void Show(const std::string&) override {}
  void Load(const std::string& placementId) override { loads.push_back(placementId); }
  void AddListener(engine::ads::NetworkBListener&, const engine::Object&) override {}
  void SetMetaData(const engine::ads::ConsentMetaData&) override {}
};

// Lines the engine wrote because a script step failed.
inline std::vector<std::string> ErrorLines(const testing_support::TestWorld& t) {
  std::vector<std::string> errors;
  for (const std::string& line : t.logLines())
    if (line.starts_with("Error in ")) errors.push_back(line);
  return errors;
}

// The objects of a session scene as a JSON list fragment (each followed by a
// comma): every object a manager of class `type` names, then the manager; the ad
// facade first when asked for, so that it is the ad instance by the time the
// manager is activated. Trucks sit 30 m apart, well away from the origin.
inline std::string SessionObjects(const std::string& type, bool cameras, bool fade, bool facade) {
  std::string s;
  if (facade) s += R"({ "name": "Ads", "components": [ { "type": "AdsManagerCalling" } ] },)";
  s += R"(
    { "name": "Env", "active": false }, { "name": "GameplaySound" },
    { "name": "FailPanel", "active": false }, { "name": "PausePanel", "active": false },
    { "name": "CompletePanel", "active": false }, { "name": "DrivingButtons" }, { "name": "Controls" },
    { "name": "GameSound" }, { "name": "Fade", "active": false },)";
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    s += R"({ "name": "CompCam)" + n + R"(", "active": false },)";
    s += R"({ "name": "Car)" + n + R"(", "active": false, "position": [)" + std::to_string(i * 30) +
         R"(, 0, -200], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [2, 2, 5] } ] },)";
  }
  for (int i = 1; i <= 10; ++i) s += R"({ "name": "lvl)" + std::to_string(i) + R"(", "active": false },)";
  s += R"({ "name": "Manager", "components": [ { "type": ")" + type + R"(",
    "Env": "Env", "Gameplaysound": "GameplaySound", "failPanel": "FailPanel", "pausePanel": "PausePanel",
    "completePanel": "CompletePanel", "drivingButtons": "DrivingButtons", "Controlss": "Controls",
    "Sound": "GameSound", "Car1": "Car1", "Car2": "Car2", "Car3": "Car3")";
  if (cameras) s += R"(, "CompCam1": "CompCam1", "CompCam2": "CompCam2", "CompCam3": "CompCam3")";
  if (fade) s += R"(, "_FadedBlack": "Fade")";
  for (int i = 1; i <= 10; ++i) s += R"(, "lvl)" + std::to_string(i) + R"(": "lvl)" + std::to_string(i) + R"(")";
  s += "} ] },";
  return s;
}

// A scene of the given object list fragments (a trailing comma is allowed).
inline std::string Scene(std::string objects) {
  while (!objects.empty() && (objects.back() == ',' || objects.back() == ' ' || objects.back() == '\n'))
    objects.pop_back();
  return R"({ "name": "fixture", "objects": [)" + objects + "] }";
}

inline int CountLines(const testing_support::TestWorld& t, const std::string& line) {
  return int(std::count(t.logLines().begin(), t.logLines().end(), line));
}

}  // namespace modes_support
