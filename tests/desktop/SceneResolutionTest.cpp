// The 3D view's pixel budget (SceneResolution.h): a dense phone screen
// draws its 3D view at no more pixels than the 1280x720 canvas has, and may
// go down to a quarter of those where frames are slow; a screen of the
// canvas's size or smaller keeps full size at best and half its side at
// worst.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cmath>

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

#endif
