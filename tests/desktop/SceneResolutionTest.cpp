// The 3D view drawn below full size. Its pixel budget: a dense phone screen
// draws its 3D view at no more pixels than the 1280x720 canvas has, and may
// go down to a quarter of those where frames are slow; a screen of the
// canvas's size or smaller keeps full size at best and half its side at
// worst. And drawn into the reduced-size target (its shadow pass in between)
// and stretched onto the screen, it shows what the view at full size shows,
// where it shows it.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "WindowedGame.h"
#include "desktop/render/SceneRenderer.h"
#include "desktop/render/SceneResolution.h"

namespace {

struct Screen {
  const char* what;
  int width, height;
  float largest, smallest;  // fractions of the side
};

class SceneBudgetTest : public ::testing::TestWithParam<Screen> {};

TEST_P(SceneBudgetTest, TheFractionsOfTheSideKeepTheViewWithinTheBudget) {
  const Screen& s = GetParam();
  const double pixels = double(s.width) * s.height;
  const float largest = desktop::SceneResolution::LargestFor(pixels);
  const float smallest = desktop::SceneResolution::SmallestFor(pixels);
  EXPECT_NEAR(largest, s.largest, 0.002) << s.what;
  EXPECT_NEAR(smallest, s.smallest, 0.002) << s.what;
  EXPECT_LE(pixels * largest * largest, desktop::SceneResolution::kMostPixels * 1.001) << s.what;
  EXPECT_LE(smallest, largest) << s.what;
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneBudgetTest,
                         ::testing::Values(Screen{"the canvas's own size", 1280, 720, 1.0f, 0.5f},
                                           Screen{"a small window", 640, 360, 1.0f, 0.5f},
                                           Screen{"a phone at three pixels a point", 2532, 1170, 0.5577f, 0.2789f},
                                           Screen{"a 4K screen", 3840, 2160, 0.3333f, 0.1667f},
                                           Screen{"a 1080p screen", 1920, 1080, 0.6667f, 0.3333f}));

}  // namespace

namespace window_tests {
namespace {

const char* kShadedCube = R"({ "name": "shaded", "objects": [
  { "name": "Camera", "position": [0, 2, -6], "rotation": [10, 0, 0], "components": [ { "type": "Camera" } ] },
  { "name": "Cube", "position": [0, 1, 0],
    "components": [ { "type": "MeshRenderer", "shape": "box", "size": [2, 2, 2], "color": "#d04030" } ] },
  { "name": "Post", "position": [1.6, 1, -1.2],
    "components": [ { "type": "MeshRenderer", "shape": "cylinder", "color": "#30a0d0" } ] } ] })";

Rgb ScreenAt(int x, int y) {
  unsigned char rgba[4] = {};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

TEST(SceneResolution, TheViewBelowFullSizeShowsWhatItShowsAtFullSize) {
  VirtualDisplay display;
  ASSERT_TRUE(display.ok()) << display.why();
  WindowedGame game;
  ASSERT_EQ(game.failure(), "");
  ASSERT_TRUE(game.LoadText(kShadedCube));
  desktop::Letterbox screen;
  screen.Resize(1280, 720, 1280, 720);
  desktop::SceneRenderer renderer;
  desktop::SceneResolution resolution;

  struct Point {
    const char* what;
    int x, y;  // from the bottom-left
  };
  const Point points[] = {{"the cube's middle", 640, 330}, {"the post", 847, 340}, {"the sky", 640, 690},
                          {"the ground", 120, 40}};
  auto draw = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const desktop::Letterbox& viewport = resolution.Begin(screen);
    EXPECT_TRUE(renderer.Draw(game.world(), viewport, resolution.framebuffer(), nullptr));
    resolution.End(screen);
    glFinish();
  };
  draw();
  Rgb full[std::size(points)];
  for (size_t i = 0; i < std::size(points); ++i) full[i] = ScreenAt(points[i].x, points[i].y);

  // One frame far over the budget takes the view a step below full size.
  resolution.SetAdaptive(true);
  resolution.Measured(1.0);
  ASSERT_LT(resolution.scale(), 1.0f);
  draw();
  for (size_t i = 0; i < std::size(points); ++i) {
    SCOPED_TRACE(points[i].what);
    Rgb reduced = ScreenAt(points[i].x, points[i].y);
    EXPECT_LE(reduced.DistanceTo(full[i]), 24) << reduced << " where full size shows " << full[i];
  }
  EXPECT_GT(full[0].DistanceTo(full[1]), 100) << "the points must tell the objects apart";
  EXPECT_GT(full[2].DistanceTo(full[3]), 100);
}

}  // namespace
}  // namespace window_tests

#endif
