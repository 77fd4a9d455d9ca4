// What the window makes for its first frames: the game's first frame, a
// screen of panels, draws without any of the 3D view's renderer (its
// programs, shadow map and reduced-size target), which the next frame of
// panels makes and warms up; a first frame that shows the 3D view makes it
// there. And the font's sizes, baked one a frame, go into the atlas without
// wiping the glyphs of the sizes baked before them.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <string>

#include "WindowedGame.h"
#include "platform/core/GameObject.h"

namespace window_tests {
namespace {

// A cube under a camera, a panel over the whole canvas that hides them, and
// a line of text on the panel.
const char* kCoveredCube = R"({ "name": "covered", "objects": [
  { "name": "Camera", "position": [0, 2, -6], "rotation": [10, 0, 0], "components": [ { "type": "Camera" } ] },
  { "name": "Cube", "position": [0, 1, 0], "components": [ { "type": "MeshRenderer", "shape": "box", "color": "#d04030" } ] },
  { "name": "Canvas", "children": [
    { "name": "Cover", "rect": { "anchor": "stretch" }, "components": [ { "type": "Image", "color": "#203040" } ],
      "children": [
        { "name": "Line", "rect": { "anchor": "center", "size": [1200, 120] },
          "components": [ { "type": "Text", "text": "Every glyph of a size stays put", "fontSize": 40, "color": "#ffffff" } ] } ] } ] } ] })";

class WindowStartTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display.ok()) << display.why(); }
  VirtualDisplay display;
  ScratchDir dir;
};

TEST_F(WindowStartTest, TheFirstFrameOfPanelsMakesNoneOfThe3DViewAndTheNextMakesAndWarmsItForTheLevel) {
  WindowedGame game;
  ASSERT_EQ(game.failure(), "");
  game.window().SetAdaptiveResolution(true);
  ASSERT_TRUE(game.LoadText(kCoveredCube));
  game.Frames(1);
  EXPECT_FALSE(game.window().sceneRendererMade()) << "the first frame shows panels only";
  game.Frames(1);
  EXPECT_TRUE(game.window().sceneRendererMade()) << "made and warmed up under the panel";
  EXPECT_FALSE(game.window().sceneDrawn());
  game.world().Find("Cover")->SetActive(false);
  game.Frames(1);
  EXPECT_TRUE(game.window().sceneDrawn());
  EXPECT_EQ(game.window().drawnObjects(), 1);
}

TEST_F(WindowStartTest, AFirstFrameThatShowsThe3DViewMakesItsRendererThere) {
  WindowedGame game;
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.LoadText(kCoveredCube));
  game.world().Find("Cover")->SetActive(false);
  game.Frames(1);
  EXPECT_TRUE(game.window().sceneDrawn());
  EXPECT_EQ(game.window().drawnObjects(), 1);
  Png shot = game.Shot(dir, "cube.png");
  EXPECT_LT(shot.Mean(640, 360).DistanceTo(Rgb{208, 64, 48}), 150) << "the cube in the middle: " << shot.Mean(640, 360);
}

TEST_F(WindowStartTest, TheSizesBakedAfterATextShowsLeaveItsGlyphsAsTheyWere) {
  WindowedGame game;
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.LoadText(kCoveredCube));
  game.Frames(1);
  const Png first = game.Shot(dir, "first.png");
  const Rgb panel{0x20, 0x30, 0x40};
  EXPECT_GT(1 - first.ShareNear(panel, 30), 0.005) << "the line shows";
  game.Frames(12);  // one size a frame: all seven are baked
  const Png later = game.Shot(dir, "later.png");
  EXPECT_EQ(later.MeanDifference(first, 300, 420), 0) << "the line's glyphs are the same";
}

}  // namespace
}  // namespace window_tests

#endif
