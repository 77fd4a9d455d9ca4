// The canvas fitted into windows of any shape: the whole window shows it,
// without bars, and pointer positions map back to canvas units through it.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include "desktop/Letterbox.h"

namespace {

using desktop::Letterbox;
using desktop::PixelRect;

TEST(Letterbox, TheCanvasFillsTheWholeWindowOfAnyShape) {
  const struct {
    int width, height;
    engine::Vec2 units;  // the canvas, as big as the window shows it
  } cases[] = {
      {1280, 720, {1280, 720}},   // the reference size
      {1920, 1080, {1280, 720}},  // larger, same shape
      {1024, 768, {1280, 960}},   // 4:3: more canvas above and below
      {1680, 720, {1680, 720}},   // 21:9: more at the sides
      {720, 1280, {1280, 2275.56f}},  // a phone held upright
  };
  for (const auto& c : cases) {
    Letterbox box;
    box.Resize(c.width, c.height, c.width, c.height);
    const PixelRect& v = box.viewport();
    EXPECT_EQ(v.x, 0) << c.width << "x" << c.height;
    EXPECT_EQ(v.y, 0) << c.width << "x" << c.height;
    EXPECT_EQ(v.width, c.width) << c.width << "x" << c.height;
    EXPECT_EQ(v.height, c.height) << c.width << "x" << c.height;
    EXPECT_NEAR(box.screen().size().x, c.units.x, 0.01f) << c.width << "x" << c.height;
    EXPECT_NEAR(box.screen().size().y, c.units.y, 0.01f) << c.width << "x" << c.height;
    PixelRect all = box.CanvasToPixels(box.screen().whole());
    EXPECT_EQ(all.x, 0);
    EXPECT_EQ(all.y, 0);
    EXPECT_EQ(all.width, c.width);
    EXPECT_EQ(all.height, c.height);
  }
}

TEST(Letterbox, PointerPositionsMapToCanvasUnitsWithYUpAndOffTheWindowToNothing) {
  Letterbox box;
  box.Resize(1024, 768, 1024, 768);  // 1.25 canvas units a pixel
  auto centre = box.WindowToCanvas(512, 384);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 640, 0.01);
  EXPECT_NEAR(centre->y, 480, 0.01);
  auto topLeft = box.WindowToCanvas(0, 0);
  ASSERT_TRUE(topLeft);
  EXPECT_NEAR(topLeft->x, 0, 0.01);
  EXPECT_NEAR(topLeft->y, 960, 0.01);
  auto corner = box.NormalizedToCanvas(1, 1);
  ASSERT_TRUE(corner);
  EXPECT_NEAR(corner->x, 1280, 0.01);
  EXPECT_NEAR(corner->y, 0, 0.01);
  EXPECT_FALSE(box.WindowToCanvas(-10, -10));
  EXPECT_FALSE(box.WindowToCanvas(500, 780));
}

TEST(Letterbox, HighDensityScreensMapWindowUnitsThroughTheDrawable) {
  Letterbox box;
  box.Resize(2560, 1440, 1280, 720);  // two drawable pixels per window unit
  EXPECT_FLOAT_EQ(box.scale(), 2.0f);
  auto p = box.WindowToCanvas(320, 180);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 320, 0.01);
  EXPECT_NEAR(p->y, 540, 0.01);
  const engine::Vec2 back = box.CanvasToWindow(*p);
  EXPECT_NEAR(back.x, 320, 0.01) << "where a press lands on that canvas point";
  EXPECT_NEAR(back.y, 180, 0.01);
  PixelRect r = box.CanvasToPixels({{640, 360}, {100, 50}});
  EXPECT_EQ(r.x, 1180);
  EXPECT_EQ(r.y, 670);
  EXPECT_EQ(r.width, 200);
  EXPECT_EQ(r.height, 100);
}

TEST(Letterbox, ThePagesSafeAreaInsetsComeInWindowUnitsAndKeepTheCanvasInside) {
  Letterbox box;
  box.Resize(2532, 1170, 844, 390);  // a phone: three pixels to a CSS pixel
  box.SetSafeInsets({47, 47, 0, 21});
  const engine::CanvasRect& safe = box.screen().safe();
  EXPECT_NEAR(safe.size.y, 720, 0.01f) << "the reference fits the safe area";
  EXPECT_GE(safe.size.x, 1280);
  // The safe area's bottom-left corner, where a tap there lands.
  auto corner = box.WindowToCanvas(47, 390 - 21);
  ASSERT_TRUE(corner);
  EXPECT_NEAR(corner->x, safe.center.x - safe.size.x / 2, 0.05f);
  EXPECT_NEAR(corner->y, safe.center.y - safe.size.y / 2, 0.05f);
  EXPECT_NEAR(box.scale() * box.screen().size().x, 2532, 0.5f);

  // The 3D view drawn at half size: the same canvas, half the pixels.
  Letterbox half = box.ScaledTo(1266, 585);
  EXPECT_EQ(half.screen(), box.screen());
  EXPECT_NEAR(half.scale(), box.scale() / 2, 1e-4f);
  EXPECT_EQ(half.viewport().width, 1266);
}

}  // namespace

#endif
