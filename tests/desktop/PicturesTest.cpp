// The pictures that panels ask for by name, drawn large in a window and read
// back: the completion card's star and the level list's tick must show their
// shapes, not pieces of them.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cmath>

#include "WindowTesting.h"

namespace window_tests {
namespace {

// A star and a tick, each 400 canvas units square, on a dark backdrop; the
// window is 1280x720, so canvas units are pixels.
const char* kPictures = R"({ "name": "pictures", "objects": [
  { "name": "Canvas", "children": [
    { "name": "Backdrop", "rect": { "anchor": "stretch" }, "components": [ { "type": "Image", "color": "#000000" } ] },
    { "name": "Star", "rect": { "anchor": "center", "pos": [-300, 0], "size": [400, 400] },
      "components": [ { "type": "Image", "color": "#ffffff", "picture": "star" } ] },
    { "name": "Tick", "rect": { "anchor": "center", "pos": [300, 0], "size": [400, 400] },
      "components": [ { "type": "Image", "color": "#ffffff", "picture": "check" } ] } ] } ] })";

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display.ok()) << display.why(); }

  // Whether the picture covers the point `(x, y)` of a picture centred at
  // `(cx, cy)`, given in units of half its side with y up.
  bool Covered(const Png& shot, float cx, float cy, float x, float y) const {
    Rgb seen = shot.Mean(int(cx + x * 200), int(cy - y * 200), 1);
    return seen.r + seen.g + seen.b > 600;
  }

  VirtualDisplay display;
  ScratchDir dir;
};

TEST_F(PicturesTest, TheStarShowsFivePointsRoundAFullMiddleAndTheTickTwoJoinedStrokes) {
  dir.File("build.json", R"({ "scenes": [ { "name": "pictures", "file": "pictures.json" } ] })");
  dir.File("pictures.json", kPictures);
  fs::path shot = dir.path() / "shot.png";
  Outcome run = PlayInWindow("frames 3\n", dir.path(), dir, {"--screenshot", shot.string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  auto png = Png::Load(shot);
  ASSERT_TRUE(png);

  const float starX = 340, starY = 360;
  EXPECT_TRUE(Covered(*png, starX, starY, 0, 0)) << "the middle";
  constexpr float kDeg = 3.14159265f / 180;
  for (int i = 0; i < 5; ++i) {
    float point = (90 + 72 * i) * kDeg, notch = point + 36 * kDeg;
    EXPECT_TRUE(Covered(*png, starX, starY, 0.85f * std::cos(point), 0.85f * std::sin(point))) << "point " << i;
    EXPECT_TRUE(Covered(*png, starX, starY, 0.5f * std::cos(point), 0.5f * std::sin(point))) << "point " << i;
    EXPECT_FALSE(Covered(*png, starX, starY, 0.7f * std::cos(notch), 0.7f * std::sin(notch))) << "notch " << i;
  }

  const float tickX = 940, tickY = 360;
  EXPECT_TRUE(Covered(*png, tickX, tickY, -0.5f, -0.05f)) << "the short stroke, high on the left";
  EXPECT_TRUE(Covered(*png, tickX, tickY, -0.15f, -0.38f)) << "the corner where the strokes meet";
  EXPECT_TRUE(Covered(*png, tickX, tickY, 0.25f, 0.05f)) << "the long stroke";
  EXPECT_TRUE(Covered(*png, tickX, tickY, 0.6f, 0.45f)) << "the long stroke's end, high on the right";
  EXPECT_FALSE(Covered(*png, tickX, tickY, -0.5f, 0.5f)) << "above the short stroke";
  EXPECT_FALSE(Covered(*png, tickX, tickY, 0.3f, -0.5f)) << "below the long stroke";
}

}  // namespace
}  // namespace window_tests

#endif  // TRUCK_HAS_DESKTOP
