// The window draws only frames whose picture changed (RedrawGate.h): a
// screen where nothing moves is left as it is, frame after frame, while
// every change of what it shows (a text, a fill, a panel, a press, a toast,
// a banner, a new window size) is drawn in the frame it happens, and a level
// being driven is drawn every frame.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WindowedGame.h"
#include "platform/core/GameObject.h"
#include "support/CaseNames.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/MobileControls.h"

namespace window_tests {
namespace {

// A panel with a line of text, a bar and a button, over a cube.
const char* kPanel = R"({ "name": "panel", "objects": [
  { "name": "Camera", "position": [0, 2, -6], "rotation": [10, 0, 0], "components": [ { "type": "Camera" } ] },
  { "name": "Cube", "position": [0, 1, 0], "components": [ { "type": "MeshRenderer", "color": "#d04030" } ] },
  { "name": "Canvas", "children": [
    { "name": "Panel", "rect": { "anchor": "stretch" }, "components": [ { "type": "Image", "color": "#203040" } ],
      "children": [
        { "name": "Line", "rect": { "pos": [0, 200], "size": [800, 80] },
          "components": [ { "type": "Text", "text": "TIME 0:30", "fontSize": 40, "color": "#ffffff" } ] },
        { "name": "Bar", "rect": { "pos": [0, 0], "size": [600, 40] },
          "components": [ { "type": "Image", "color": "#f2a516", "fillAmount": 0.5 } ] },
        { "name": "Go", "rect": { "pos": [0, -200], "size": [300, 100] },
          "components": [ { "type": "Image", "color": "#30a050" }, { "type": "Button" } ] } ] } ] } ] })";

// Frames until the window has drawn its first frames and warmed up; then how
// many of the next `n` it draws.
int DrawnOf(WindowedGame& game, int n) {
  const int64_t before = game.window().framesDrawn();
  game.Frames(n);
  return int(game.window().framesDrawn() - before);
}

// The panel, drawn and warmed up, holding still: no frame drawn of five.
void StillPanel(WindowedGame& game) {
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.LoadText(kPanel));
  game.Frames(10);
  ASSERT_EQ(DrawnOf(game, 5), 0);
}

class RedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.ok()) << display.why();
  }
  VirtualDisplay display;
  ScratchDir dir;
};

TEST_F(RedrawTest, APanelWhereNothingMovesIsNotDrawnAgain) {
  WindowedGame game;
  ASSERT_EQ(game.failure(), "");
  game.window().SetAdaptiveResolution(true);
  ASSERT_TRUE(game.LoadText(kPanel));
  EXPECT_GT(DrawnOf(game, 10), 0) << "the first frames and the warm-up are drawn";
  EXPECT_EQ(DrawnOf(game, 60), 0) << "a second of a still panel";
  Png shot = game.Shot(dir, "still.png");
  EXPECT_LT(shot.Mean(100, 650).DistanceTo(Rgb{0x20, 0x30, 0x40}), 20) << "its picture is the panel's";
}

struct Change {
  std::string what;
  std::function<void(WindowedGame&)> apply;
};

class RedrawChangeTest : public RedrawTest, public ::testing::WithParamInterface<Change> {};

TEST_P(RedrawChangeTest, AChangeIsDrawnInTheFrameItHappensAndThenTheScreenHoldsStillAgain) {
  WindowedGame game;
  StillPanel(game);
  if (HasFatalFailure()) return;
  GetParam().apply(game);
  game.Frames(1);
  EXPECT_TRUE(game.window().drewLastFrame()) << GetParam().what << " is drawn at once";
  EXPECT_EQ(DrawnOf(game, 30), 0) << "and nothing after it";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RedrawChangeTest,
    ::testing::Values(
        Change{"a timer's text", [](WindowedGame& g) { g.world().Find("Line")->GetComponent<engine::Text>()->text = "TIME 0:29"; }},
        Change{"a bar filled", [](WindowedGame& g) { g.world().Find("Bar")->GetComponent<engine::Image>()->fillAmount = 0.6f; }},
        Change{"a panel closed", [](WindowedGame& g) { g.world().Find("Bar")->SetActive(false); }},
        Change{"the window resized", [](WindowedGame& g) { g.window().Resize(1280, 720); }},
        Change{"the banners put up", [](WindowedGame& g) { g.ShowBanners(); }}),
    testing_support::NamedByWhat());

TEST_F(RedrawTest, AButtonPressedAndLetGoIsDrawnInTheFramesThatTakeThem) {
  WindowedGame game;
  StillPanel(game);
  if (HasFatalFailure()) return;
  // Down in one frame's events, up in the next one's: each frame shows it.
  game.window().InjectPointer(640, 560, true);
  game.Frames(1);
  EXPECT_TRUE(game.window().drewLastFrame()) << "pressed in";
  EXPECT_TRUE(game.world().Find("Go")->GetComponent<engine::Button>()->pressed());
  game.window().InjectPointer(640, 560, false);
  game.Frames(1);
  EXPECT_TRUE(game.window().drewLastFrame()) << "let go";
  EXPECT_EQ(DrawnOf(game, 10), 0);
}

TEST_F(RedrawTest, AToastIsDrawnAsItFadesHoldsStillBetweenAndIsWipedAsItGoes) {
  WindowedGame game;
  StillPanel(game);
  if (HasFatalFailure()) return;
  game.world().toasts().Show("No internet connection", false);
  EXPECT_EQ(DrawnOf(game, 10), 10) << "fading in, over 0.2 s";
  game.Frames(10);
  EXPECT_EQ(DrawnOf(game, 60), 0) << "held, a second of it";
  int frames = 0, drawn = 0;
  for (; game.window().toasts().showing() && frames < 120; ++frames) drawn += DrawnOf(game, 1);
  EXPECT_FALSE(game.window().toasts().showing()) << "gone after 2 s";
  EXPECT_TRUE(game.window().drewLastFrame()) << "the frame it left in wipes it";
  EXPECT_GE(drawn, 10) << "fading out, over 0.2 s";
  EXPECT_LT(drawn, frames) << "but not while it held";
  EXPECT_LE(DrawnOf(game, 30), 1) << "the window's own movement ends with one more frame at most";
}

TEST_F(RedrawTest, ALevelBeingDrivenIsDrawnEveryFrameAndItsPausePanelHoldsStill) {
  WindowedGame game({{"Mode", 3}, {"Bus", 1}, {"CurrentLvl_Park", 0}});
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.Load("truck_parking"));
  game.Frames(30);
  engine::MobileControls::Of(game.world()).SetSourceInput(engine::InputSource::Desktop, {1, 0, 0.3f});
  EXPECT_EQ(DrawnOf(game, 60), 60) << "driving";
  engine::MobileControls::Of(game.world()).ClearSource(engine::InputSource::Desktop);
  engine::GameObject* pause = game.world().Find("PauseButton");
  ASSERT_TRUE(pause);
  ASSERT_TRUE(pause->GetComponent<engine::Button>()->Click());
  game.Frames(1);
  EXPECT_TRUE(game.window().drewLastFrame()) << "the pause panel comes up";
  game.Frames(60);
  // Its windmill and signs turn on at a hundredth of their speed: a speck a
  // frame, drawn twice a second.
  const int drawn = DrawnOf(game, 120);
  EXPECT_GE(drawn, 2) << "two seconds of the paused level";
  EXPECT_LE(drawn, 5);
}

}  // namespace
}  // namespace window_tests

#endif
