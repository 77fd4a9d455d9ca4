// Where a toast goes: near the bottom of the screen, as a phone shows it,
// but never over a button a player may press or a banner.

#include <gtest/gtest.h>

#include <vector>

#include "desktop/ui/ToastOverlay.h"

namespace {

using engine::CanvasRect;

// A rectangle by its left, bottom, right and top edges on the canvas (y up).
CanvasRect Edges(float left, float bottom, float right, float top) {
  return {{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

struct PlaceCase {
  const char* name;
  std::vector<CanvasRect> keepClear;
  float bottom;  // where the bubble of 880 by 84 goes
};

const PlaceCase kPlaceCases[] = {
    {"NothingInTheWay", {}, 96},
    {"ButtonsAtTheSidesOnly", {Edges(0, 40, 180, 140), Edges(1100, 40, 1280, 140)}, 96},
    // The main menu: the bottom row of buttons under the bubble, the play button above.
    {"AboveTheBottomRow", {Edges(340, 42, 1240, 118), Edges(450, 237, 830, 353)}, 130},
    // Nothing clear above: the bubble goes below what fills the middle.
    {"BelowAPanelOfButtons", {Edges(200, 150, 1080, 600)}, 54},
    // Nowhere clear: where toasts always went.
    {"NoWhereClear", {Edges(0, 0, 1280, 720)}, 96},
};

class ToastPlaceTest : public ::testing::TestWithParam<PlaceCase> {};
INSTANTIATE_TEST_SUITE_P(Screens, ToastPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ToastPlaceTest, GoesNearestTheBottomClearOfButtonsAndBanners) {
  const CanvasRect screen = Edges(0, 0, 1280, 720);  // a 16:9 screen, no notch
  EXPECT_FLOAT_EQ(desktop::ClearToastBottom(screen, 880, 84, GetParam().keepClear), GetParam().bottom);
}

}  // namespace
