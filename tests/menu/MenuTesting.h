#pragma once
// What the menu tests share: the menu fixture scene (scenes/menu_fixture.json,
// every object MainMenu_Manager names, without layout), a build list around
// it, a probe that records panels opening and closing, and `Tap`, which
// presses a button the way a player (or a play script) does.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menu/MainMenu_Manager.h"
#include "platform/engine/Ui.h"
#include "platform/core/Schema.h"
#include "support/ShippedScenes.h"
#include "support/TestWorld.h"

namespace menu_testing {

// Records "<object>.open" and "<object>.close" as its object is activated
// and deactivated.
class PanelProbe : public engine::Behaviour {
  TRUCK_COMPONENT(PanelProbe)
 public:
  static std::vector<std::string>& Journal();
  void OnEnable() override { Journal().push_back(gameObject().name() + ".open"); }
  void OnDisable() override { Journal().push_back(gameObject().name() + ".close"); }
};

// Build list of the menu tests: 0 an empty scene, 1 the menu fixture,
// 2 to 5 empty scenes standing in for the gameplay scenes.
engine::BuildList MenuBuildList();
using testing_support::ShippedBuildList;

// The menu fixture's JSON, edited by `edit` (a test that needs a different
// scene changes the one thing it is about).
std::string MenuFixture(const std::function<void(nlohmann::json&)>& edit = {});
// The fixture entry of the object called `name` (searched through children).
nlohmann::json& Entry(nlohmann::json& scene, const std::string& name);

// Presses the one button that is active, interactable and bound to `method`
// (with `arg`, when given). Fails the test and returns false when there is no
// such button or more than one.
bool Tap(engine::World& world, const std::string& method, std::optional<int> arg = std::nullopt);
// Whether some active, interactable button is bound to `method` with `arg`.
bool CanTap(engine::World& world, const std::string& method, std::optional<int> arg = std::nullopt);

// A test world with the menu fixture loaded as build index 1.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : t(MenuBuildList()) {}

  // Loads the fixture (edited by `edit`), as the menu scene would be loaded.
  void LoadMenu(const std::function<void(nlohmann::json&)>& edit = {}) {
    t.Load(MenuFixture(edit), 1);
    PanelProbe::Journal().clear();
  }
  // Loads the menu and runs its first frame.
  void StartMenu(const std::function<void(nlohmann::json&)>& edit = {}) {
    LoadMenu(edit);
    t.Frames(1);
  }

  game::MainMenu_Manager& menu() { return t.Get<game::MainMenu_Manager>("MenuManager"); }
  bool Active(const std::string& name) { return t.Object(name).activeSelf(); }
  int Key(std::string_view key) { return t.store->GetInt(key); }
  int Clicks() { return t.Get<engine::AudioSource>("Click").playCount(); }

  testing_support::TestWorld t;
};

}  // namespace menu_testing
