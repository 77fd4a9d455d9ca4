// Which button a press reaches: the top-most active, interactable one; images
// that block touches and locked buttons stop it; each finger holds its own.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include "desktop/input/PointerInput.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// Under / Over overlap at the centre; Over is drawn later (on top). Left and
// Right sit apart. Shield covers Right and blocks touches while active.
const char* kScene = R"({ "name": "buttons", "objects": [
  { "name": "Canvas", "children": [
    { "name": "Under", "rect": { "anchor": "center", "size": [300, 100] }, "components": [ { "type": "Button" } ] },
    { "name": "Panel", "rect": { "anchor": "center", "size": [400, 300] }, "components": [ { "type": "Image" } ],
      "children": [
        { "name": "Over", "rect": { "anchor": "center", "size": [100, 100] }, "components": [ { "type": "Button" } ] } ] },
    { "name": "Left", "rect": { "anchor": "left", "pos": [100, 0], "size": [100, 100] },
      "components": [ { "type": "Button" } ] },
    { "name": "Right", "rect": { "anchor": "right", "pos": [-100, 0], "size": [100, 100] },
      "components": [ { "type": "Button" } ] },
    { "name": "Shield", "active": false, "rect": { "anchor": "right", "pos": [-100, 0], "size": [200, 200] },
      "components": [ { "type": "Image", "blocksTouches": true } ] } ] } ] })";

// One row of the hit table: a canvas point and the name of the button a press there must find. The
// label in what is printed when the row fails.
struct Hit {
  const char* what;
  engine::Vec2 point;
  const char* button;  // nullptr: no button
};

class PointerInputTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Load(kScene); }
  engine::Button& B(const char* name) { return t.Get<engine::Button>(name); }
  // Turns the hit into a name, so a miss comes back as nullptr and can be told apart from a
  // button.
  const char* NameAt(engine::Vec2 p) {
    engine::Button* b = desktop::ButtonAt(*t.world, p);
    return b ? b->gameObject().name().c_str() : nullptr;
  }
  TestWorld t;
};

TEST_F(PointerInputTest, APressReachesTheTopMostPressableButton) {
  // The points assume a 1280 by 720 canvas with y pointing up. Under spans x 490 to 790 and Over
  // 590 to 690, so x 500 lies on Under alone. Panel is drawn over Under there, yet its plain image
  // lets the press through. At y 460 the point is still on Panel but above Under, which ends at
  // 410.
  const Hit hits[] = {
      {"overlap: the later-drawn child wins", {640, 360}, "Over"},
      {"beside the child, still on the panel", {500, 360}, "Under"},
      {"a plain image does not stop a press", {640, 460}, nullptr},
      {"left button", {100, 360}, "Left"},
      {"right button", {1180, 360}, "Right"},
      {"empty canvas", {640, 700}, nullptr},
  };
  for (const Hit& h : hits) {
    const char* got = NameAt(h.point);
    // EXPECT_STREQ compares the text of two names, while a row that expects no button needs a
    // plain null check on the pointer.
    if (h.button)
      EXPECT_STREQ(got, h.button) << h.what;
    else
      EXPECT_EQ(got, nullptr) << h.what;
  }
}

// The steps build on each other: Shield stays up, Over stays locked, and then Panel is switched
// off.
TEST_F(PointerInputTest, BlockingImagesLockedButtonsAndInactiveParentsStopPresses) {
  t.Object("Shield").SetActive(true);
  EXPECT_EQ(NameAt({1180, 360}), nullptr) << "a blocking image on top";
  // Under also contains this point, so nullptr shows that the search ends at the locked button and
  // doesn't carry on to the one below.
  B("Over").interactable = false;
  EXPECT_EQ(NameAt({640, 360}), nullptr) << "a locked button on top is not passed through";
  // Over is still active itself and still locked. Only its parent is switched off, which takes it
  // out of the search and opens the way to Under.
  t.Object("Panel").SetActive(false);
  EXPECT_STREQ(NameAt({640, 360}), "Under") << "the panel's child is gone with it";
}

TEST_F(PointerInputTest, EachFingerHoldsItsOwnButtonUntilItLifts) {
  desktop::PointerInput input;
  EXPECT_TRUE(input.Down(*t.world, 1, {100, 360}));
  EXPECT_TRUE(input.Down(*t.world, 2, {1180, 360}));
  EXPECT_TRUE(B("Left").pressed());
  EXPECT_TRUE(B("Right").pressed());
  input.Up(*t.world, 1, engine::Vec2{100, 360});
  EXPECT_FALSE(B("Left").pressed());
  EXPECT_TRUE(B("Right").pressed()) << "the other finger still holds its button";
  // The lift is far from Right, but the button is still let go: the release follows the finger's
  // id, not the place where it lifts.
  input.Up(*t.world, 2, engine::Vec2{640, 700});  // slid off before lifting
  EXPECT_FALSE(B("Right").pressed());
  EXPECT_FALSE(input.Down(*t.world, 3, {640, 700})) << "nothing under the finger";
}

// Holds one button by mouse and one by finger, so the release has to cover both kinds of pointer.
TEST_F(PointerInputTest, GoingToTheBackgroundLetsGoOfEveryHeldButton) {
  desktop::PointerInput input;
  input.Down(*t.world, desktop::PointerInput::kMouse, {100, 360});
  input.Down(*t.world, 7, {1180, 360});
  input.ReleaseAll();
  EXPECT_FALSE(B("Left").pressed());
  EXPECT_FALSE(B("Right").pressed());
  EXPECT_FALSE(input.Holding(7));
}

// The menu's full-screen panels: the one opened last hides the ones left open
// under it from presses (and drawing, by the same walk), without closing them.
const char* kStackedPanels = R"({ "name": "panels", "objects": [
  { "name": "Canvas", "rect": { "anchor": "stretch" },
    "components": [ { "type": "PanelStack", "panels": ["Main", "List"] } ],
    "children": [
      { "name": "Main", "rect": { "anchor": "stretch" },
        "children": [ { "name": "Play", "rect": { "anchor": "center", "size": [200, 100] },
                        "components": [ { "type": "Button" } ] } ] },
      { "name": "List", "active": false, "rect": { "anchor": "stretch" },
        "children": [ { "name": "Back", "rect": { "anchor": "top-left", "pos": [100, -50], "size": [100, 60] },
                        "components": [ { "type": "Button" } ] } ] } ] } ] })";

TEST(PanelStackTest, APanelOpenedOverAnotherIsTheOnlyOneShownAndTheOneUnderStaysOpen) {
  TestWorld t;
  t.Load(kStackedPanels);
  // Returns a string even on a miss, so each check below can compare plain text.
  auto at = [&](engine::Vec2 p) {
    engine::Button* b = desktop::ButtonAt(*t.world, p);
    return b ? b->gameObject().name() : std::string("nothing");
  };
  // A frame runs after the changes and before the next press is looked up, so PanelStack can take
  // in which panels are open.
  t.Frames(1);
  EXPECT_EQ(at({640, 360}), "Play");

  t.Object("List").SetActive(true);  // opened over the main panel, which stays open
  t.Frames(1);
  EXPECT_TRUE(t.Object("Main").activeSelf());
  EXPECT_EQ(at({640, 360}), "nothing") << "the covered panel's button is out of reach";
  EXPECT_EQ(at({100, 670}), "Back");

  t.Object("List").SetActive(false);
  t.Frames(1);
  EXPECT_EQ(at({640, 360}), "Play") << "on top again once the list closed";

  t.Object("Main").SetActive(false);  // reopened later: on top of the list
  t.Object("List").SetActive(true);
  // This frame keeps the two openings apart: List is open for a frame before Main returns, which
  // makes Main the later one. List comes after Main among the children, so the result follows the
  // order of opening, not the order in the scene.
  t.Frames(1);
  t.Object("Main").SetActive(true);
  t.Frames(1);
  EXPECT_EQ(at({640, 360}), "Play");
  EXPECT_EQ(at({100, 670}), "nothing");
}

}  // namespace

#endif
