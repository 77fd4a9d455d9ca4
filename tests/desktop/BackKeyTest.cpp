// The back key on panels laid over one another: it presses the going-back,
// pausing or resuming button of the top-most panel, and none hidden under a
// panel laid over it, as a tap could not reach that one either.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/input/BackKey.h"
#include "platform/engine/Ui.h"
#include "platform/core/Schema.h"
#include "support/TestWorld.h"

namespace {

// Hears which of its methods the buttons call.
class BackKeyListener : public engine::Behaviour {
  TRUCK_COMPONENT(BackKeyListener)
 public:
  std::vector<std::string> calls;
  void Pause() { calls.push_back("Pause"); }
  void Resume() { calls.push_back("Resume"); }
  void OnBackClick() { calls.push_back("OnBackClick"); }
  void Next() { calls.push_back("Next"); }
  static void Describe(engine::Schema<BackKeyListener>& s) {
    s.Method("Pause", &BackKeyListener::Pause)
        .Method("Resume", &BackKeyListener::Resume)
        .Method("OnBackClick", &BackKeyListener::OnBackClick)
        .Method("Next", &BackKeyListener::Next);
  }
};
TRUCK_REGISTER(BackKeyListener)

// A gameplay screen: the HUD's pause button at the top left, a pause panel
// and a completion panel (both full screen, blocking touches, hidden at
// first), and a settings card that lies over part of the screen without
// blocking it, with a back button of its own.
const char* kScene = R"({ "name": "stacked", "objects": [
  { "name": "Listener", "components": [ { "type": "BackKeyListener" } ] },
  { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
    { "name": "PauseButton", "rect": { "anchor": "top-left", "pos": [75, -125], "size": [100, 100] },
      "components": [ { "type": "Button", "onClick": { "target": "Listener", "method": "Pause" } } ] },
    { "name": "PausePanel", "active": false, "rect": { "anchor": "stretch" },
      "components": [ { "type": "Image", "blocksTouches": true } ],
      "children": [
        { "name": "Resume", "rect": { "anchor": "center", "size": [300, 90] },
          "components": [ { "type": "Button", "onClick": { "target": "Listener", "method": "Resume" } } ] } ] },
    { "name": "CompletePanel", "active": false, "rect": { "anchor": "stretch" },
      "components": [ { "type": "Image", "blocksTouches": true } ],
      "children": [
        { "name": "NextButton", "rect": { "anchor": "center", "size": [300, 90] },
          "components": [ { "type": "Button", "onClick": { "target": "Listener", "method": "Next" } } ] } ] },
    { "name": "Settings", "active": false, "rect": { "anchor": "center", "size": [600, 400] },
      "components": [ { "type": "Image" } ],
      "children": [
        { "name": "Back", "rect": { "anchor": "bottom", "pos": [0, 60], "size": [200, 80] },
          "components": [ { "type": "Button", "onClick": { "target": "Listener", "method": "OnBackClick" } } ] } ] } ] } ] })";

TEST(BackKey, PressesOnlyTheButtonOfTheTopMostPanel) {
  const struct {
    const char* what;
    std::vector<const char*> shown;
    std::vector<std::string> calls;  // what one press of the key calls
  } cases[] = {
      {"the HUD alone: pause", {}, {"Pause"}},
      {"the pause panel over the HUD: resume, not pause again", {"PausePanel"}, {"Resume"}},
      {"the completion panel over the HUD: nothing, its pause button is covered", {"CompletePanel"}, {}},
      {"the completion panel over the pause panel: nothing", {"PausePanel", "CompletePanel"}, {}},
      {"a card that covers part of the screen: its own back button", {"Settings"}, {"OnBackClick"}},
  };
  for (const auto& c : cases) {
    testing_support::TestWorld t;
    t.Load(kScene);
    for (const char* panel : c.shown) t.Object(std::string("Canvas/") + panel).SetActive(true);
    bool pressed = desktop::PressBackOrPause(*t.world);
    EXPECT_EQ(t.Get<BackKeyListener>("Listener").calls, c.calls) << c.what;
    EXPECT_EQ(pressed, !c.calls.empty()) << c.what;
  }
}

TEST(BackKey, ALockedButtonOnTopLeavesTheKeyToNoneBelowIt) {
  testing_support::TestWorld t;
  t.Load(kScene);
  t.Object("Canvas/PausePanel").SetActive(true);
  t.Get<engine::Button>("Canvas/PausePanel/Resume").interactable = false;
  EXPECT_FALSE(desktop::PressBackOrPause(*t.world)) << "the pause button stays covered by its panel";
  EXPECT_TRUE(t.Get<BackKeyListener>("Listener").calls.empty());
}

}  // namespace

#endif
