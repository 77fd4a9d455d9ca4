// The 16:9 canvas fitted into windows of any shape: where the picture goes and
// how pointer positions map back to the canvas.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include "desktop/Letterbox.h"

namespace {

using desktop::Letterbox;
using desktop::PixelRect;

struct Fit {
  int width, height;
  PixelRect viewport;
};

TEST(Letterbox, FitsTheLargestCentredSixteenByNineRectangle) {
  const Fit cases[] = {
      {1280, 720, {0, 0, 1280, 720}},     // the reference size
      {1920, 1080, {0, 0, 1920, 1080}},   // larger, same shape
      {1000, 700, {0, 68, 1000, 563}},    // taller: bars above and below
      {1600, 720, {160, 0, 1280, 720}},   // wider: bars at the sides
      {720, 1280, {0, 437, 720, 405}},    // a phone held upright
  };
  for (const Fit& c : cases) {
    Letterbox box;
    box.Resize(c.width, c.height, c.width, c.height);
    const PixelRect& v = box.viewport();
    EXPECT_EQ(v.x, c.viewport.x) << c.width << "x" << c.height;
    EXPECT_EQ(v.y, c.viewport.y) << c.width << "x" << c.height;
    EXPECT_EQ(v.width, c.viewport.width) << c.width << "x" << c.height;
    EXPECT_EQ(v.height, c.viewport.height) << c.width << "x" << c.height;
  }
}

TEST(Letterbox, PointerPositionsMapToCanvasUnitsWithYUpAndBarsMapToNothing) {
  Letterbox box;
  box.Resize(1000, 700, 1000, 700);  // picture from y = 68 to 631 in window rows
  auto centre = box.WindowToCanvas(500, 350);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 640, 1.5);
  EXPECT_NEAR(centre->y, 360, 1.5);
  auto topLeft = box.WindowToCanvas(1, 70);
  ASSERT_TRUE(topLeft);
  EXPECT_NEAR(topLeft->x, 0, 2.5);
  EXPECT_NEAR(topLeft->y, 720, 2.5);
  EXPECT_FALSE(box.WindowToCanvas(500, 30));   // the bar above
  EXPECT_FALSE(box.WindowToCanvas(500, 680));  // the bar below
}

TEST(Letterbox, HighDensityScreensMapWindowUnitsThroughTheDrawable) {
  Letterbox box;
  box.Resize(2560, 1440, 1280, 720);  // two drawable pixels per window unit
  EXPECT_FLOAT_EQ(box.scale(), 2.0f);
  auto p = box.WindowToCanvas(320, 180);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 320, 0.01);
  EXPECT_NEAR(p->y, 540, 0.01);
  PixelRect r = box.CanvasToPixels({{640, 360}, {100, 50}});
  EXPECT_EQ(r.x, 1180);
  EXPECT_EQ(r.y, 670);
  EXPECT_EQ(r.width, 200);
  EXPECT_EQ(r.height, 100);
}

}  // namespace

#endif
