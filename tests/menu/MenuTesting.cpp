/*
 * Finds buttons by the handler they are bound to, and supplies the menu tests with an editable
 * copy of the fixture scene and a build list around it. Tap and CanTap share one search, which
 * considers only buttons that can be pressed, so a test cannot act on a closed panel. Entry hands
 * out references into the parsed JSON, so edits have to be made before the scene is turned back
 * into text.
 */
#include "MenuTesting.h"

#include <fstream>
#include <sstream>

namespace menu_testing {

TRUCK_REGISTER(PanelProbe)

std::vector<std::string>& PanelProbe::Journal() {
  // One list for all probes that outlives each test, which is why LoadMenu clears it.
  static std::vector<std::string> journal;
  return journal;
}

engine::BuildList MenuBuildList() {
  engine::BuildList list;
  list.sceneDir = std::string(TRUCK_TEST_DIR) + "/menu/scenes";
  list.scenes = {{"splash", "empty.json"},          {"menu", "menu_fixture.json"},
                 {"truck_parking", "empty.json"},   {"trailer_parking", "empty.json"},
                 {"truck_driving", "empty.json"},   {"village", "empty.json"}};
  return list;
}

// Reads the file anew on each call, so one test's edits cannot reach another.
std::string MenuFixture(const std::function<void(nlohmann::json&)>& edit) {
  std::ifstream in(std::string(TRUCK_TEST_DIR) + "/menu/scenes/menu_fixture.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json scene = nlohmann::json::parse(text.str());
  if (edit) edit(scene);
  return scene.dump();
}

namespace {
// Searches depth first, so of several entries with the same name the first in file order wins.
nlohmann::json* FindEntry(nlohmann::json& objects, const std::string& name) {
  for (nlohmann::json& o : objects) {
    if (o["name"] == name) return &o;
    if (o.contains("children"))
      if (nlohmann::json* found = FindEntry(o["children"], name)) return found;
  }
  return nullptr;
}

std::vector<engine::Button*> Pressable(engine::World& world, const std::string& method, std::optional<int> arg) {
  std::vector<engine::Button*> found;
  for (engine::Button* b : world.FindAll<engine::Button>()) {
    if (!b->CanBePressed()) continue;
    for (const engine::MethodBinding& binding : b->onClick.list)
      if (binding.Calls(method) && (!arg || (binding.arg.kind == engine::ArgKind::Int && binding.arg.intValue == *arg))) {
        found.push_back(b);
        // Counts a button once even if several of its bindings match; otherwise Tap would take it
        // for two buttons.
        break;
      }
  }
  return found;
}

std::string Describe(const std::string& method, std::optional<int> arg) {
  return method + (arg ? " " + std::to_string(*arg) : "");
}
}  // namespace

nlohmann::json& Entry(nlohmann::json& scene, const std::string& name) {
  nlohmann::json* found = FindEntry(scene["objects"], name);
  if (!found) throw std::runtime_error("no fixture entry " + name);
  return *found;
}

bool Tap(engine::World& world, const std::string& method, std::optional<int> arg) {
  auto buttons = Pressable(world, method, arg);
  if (buttons.size() != 1) {
    ADD_FAILURE() << "tap " << Describe(method, arg) << ": " << buttons.size() << " pressable buttons";
    return false;
  }
  return buttons[0]->Click();
}

bool CanTap(engine::World& world, const std::string& method, std::optional<int> arg) {
  return !Pressable(world, method, arg).empty();
}

}  // namespace menu_testing
