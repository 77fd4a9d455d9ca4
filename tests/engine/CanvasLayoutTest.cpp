// The canvas on screens of every shape: how many units a screen is, where its
// safe area lies, where anchored elements and backdrops go on it, and what the
// cameras show there.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/CanvasPlacement.h"
#include "platform/engine/CanvasScreen.h"
#include "support/TestWorld.h"

namespace {

using engine::CanvasRect;
using engine::CanvasScreen;
using engine::Insets;
using engine::Vec2;

// A CanvasRect is stored as its centre and its full size, with y growing upwards, so an edge lies
// half a size from the centre. {{100, 660}, {120, 80}} has its left edge at 40, right at 160,
// bottom at 620 and top at 700.
float Left(const CanvasRect& r) { return r.center.x - r.size.x / 2; }
float Right(const CanvasRect& r) { return r.center.x + r.size.x / 2; }
float Bottom(const CanvasRect& r) { return r.center.y - r.size.y / 2; }
float Top(const CanvasRect& r) { return r.center.y + r.size.y / 2; }

// The scale is the smaller of width / 1280 and height / 720 in pixels per unit, so the tighter
// side keeps its reference length and the other gains units. 1024x768 gives min(0.8, 1.067) = 0.8,
// hence 1280 by 960 units; 1680x720 gives 1, hence 1680 by 720.
TEST(CanvasScreen, EveryShapeKeepsTheWholeReferenceAndGrowsOnItsLongerSide) {
  const struct {
    const char* shape;
    float width, height;
    Vec2 units;
  } cases[] = {
      {"16:9", 1280, 720, {1280, 720}},
      {"16:9, larger", 1920, 1080, {1280, 720}},
      {"4:3", 1024, 768, {1280, 960}},
      {"19.5:9", 844, 390, {1280 * (844.0f / 390) / (16.0f / 9), 720}},
      {"21:9", 1680, 720, {1680, 720}},
      {"upright", 720, 1280, {1280, 1280 * 1280 / 720.0f}},
  };
  for (const auto& c : cases) {
    CanvasScreen screen = CanvasScreen::Fit(c.width, c.height);
    EXPECT_NEAR(screen.size().x, c.units.x, 0.01f) << c.shape;
    EXPECT_NEAR(screen.size().y, c.units.y, 0.01f) << c.shape;
    EXPECT_EQ(screen.safe(), screen.whole()) << c.shape << ": a screen without insets is all safe";
    // unitSize() is pixels per canvas unit, so multiplying it by the width in units must give back
    // the pixels passed to Fit: 0.8 * 1280 = 1024 for the 4:3 screen.
    EXPECT_NEAR(screen.unitSize() * screen.size().x, c.width, 0.01f) << c.shape;
  }
  // One zero dimension is enough for the fallback; the usable height of 390 does not count. The
  // default-constructed screen is the 1280 by 720 one that the camera test below measures against.
  EXPECT_EQ(CanvasScreen::Fit(0, 390), CanvasScreen{}) << "a screen without a size is the reference";
}

TEST(CanvasScreen, TheReferenceFitsTheSafeAreaWhichLiesInFromTheNotchAndTheBar) {
  // A phone held sideways: a notch on either side (only one has it, but the
  // system keeps both), the home bar along the bottom.
  CanvasScreen phone = CanvasScreen::Fit(844, 390, {47, 47, 0, 21});
  const CanvasRect& safe = phone.safe();
  const float unit = phone.unitSize();
  // The insets leave 750 by 369 pixels. 369 / 720 = 0.5125 is smaller than 750 / 1280 = 0.586, so
  // height sets the scale, and the safe area comes out about 1463 units wide.
  EXPECT_NEAR(unit, 369.0f / 720, 1e-5f) << "the safe area's height decides";
  EXPECT_NEAR(safe.size.y, 720, 0.01f);
  EXPECT_GE(safe.size.x, 1280);
  // Insets are given in pixels while rectangles are in units, hence the division: 47 / 0.5125 is
  // about 91.7 units at each side, and the 21 pixels at the bottom are about 41.
  EXPECT_NEAR(Left(safe), 47 / unit, 0.01f);
  EXPECT_NEAR(Right(safe), phone.size().x - 47 / unit, 0.01f);
  EXPECT_NEAR(Bottom(safe), 21 / unit, 0.01f);
  EXPECT_NEAR(Top(safe), phone.size().y, 0.01f);

  // Insets that leave nothing, or that make no sense, are none.
  for (Insets odd : {Insets{500, 500, 0, 0}, Insets{-20, -20, -1, -1}, Insets{NAN, 10, 0, 0}}) {
    CanvasScreen screen = CanvasScreen::Fit(844, 390, odd);
    // The 500 + 500 case asks for more than the 844 pixels there are. A NaN that reached the
    // rectangle would fail these checks too, because comparisons with NaN are false.
    EXPECT_GE(screen.safe().size.x, 1280);
    EXPECT_GE(screen.safe().size.y, 720);
    // The bound is 10 pixels rather than 0 because the NaN case also carries a valid inset of 10;
    // the test leaves open whether that one is honoured.
    EXPECT_LE(Left(screen.safe()), 10 / screen.unitSize() + 0.01f);
  }
}

// A panel with a backdrop, a button in each corner, one in the middle and a
// label filling the middle one: the shape of every screen of the game.
constexpr const char* kPanel = R"({ "name": "fixture", "objects": [
  { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
    { "name": "Panel", "rect": { "anchor": "stretch" }, "children": [
      { "name": "TopLeft", "rect": { "anchor": "top-left", "pos": [100, -60], "size": [120, 80] } },
      { "name": "BottomRight", "rect": { "anchor": "bottom-right", "pos": [-100, 60], "size": [120, 80] } },
      { "name": "Inset", "rect": { "anchor": "stretch", "size": [40, 40] } },
      { "name": "Middle", "rect": { "anchor": "center", "pos": [0, 0], "size": [300, 100] }, "children": [
        { "name": "Label", "rect": { "anchor": "stretch", "size": [20, 0] } } ] },
      { "name": "NoRect", "children": [
        { "name": "UnderNoRect", "rect": { "anchor": "bottom-left", "pos": [60, 40], "size": [100, 60] } } ] } ] } ] } ] })";

TEST(CanvasPlacement, AnchorsHangFromTheSafeAreaAndStretchedBackdropsFromTheWholeScreen) {
  testing_support::TestWorld t;
  t.Load(kPanel);
  // Looks the object up and lays it out anew on each call, so the same names can be asked again
  // after SetScreen without a frame in between.
  auto at = [&](const char* name) { return engine::CanvasRectOf(t.Object(name)); };

  // On the reference screen everything is where the scene's numbers say.
  EXPECT_EQ(at("Panel"), (CanvasRect{{640, 360}, {1280, 720}}));
  // The position runs from the anchor point to the element's centre: the top-left corner (0, 720)
  // plus (100, -60) is (100, 660).
  EXPECT_EQ(at("TopLeft"), (CanvasRect{{100, 660}, {120, 80}}));
  EXPECT_EQ(at("BottomRight"), (CanvasRect{{1180, 60}, {120, 80}}));
  EXPECT_EQ(at("Middle"), (CanvasRect{{640, 360}, {300, 100}}));
  // For a stretched element the size is what is taken off the parent in total, not per side: 300 -
  // 20 = 280 wide, and the full 100 high.
  EXPECT_EQ(at("Label"), (CanvasRect{{640, 360}, {280, 100}}));
  EXPECT_EQ(at("UnderNoRect"), (CanvasRect{{60, 40}, {100, 60}}));

  // A notched phone: the backdrop fills the screen; the corners keep their
  // distance from the safe area's corners, the middle its middle.
  const CanvasScreen phone = CanvasScreen::Fit(844, 390, {47, 47, 0, 21});
  t.world->SetScreen(phone);
  const CanvasRect& safe = phone.safe();
  EXPECT_EQ(at("Panel"), phone.whole());
  EXPECT_EQ(at("Inset").size, (phone.size() - Vec2{40, 40})) << "a stretch inset from the screen, not the safe area";
  // The 40 is the centre's offset less half the width, 100 - 120 / 2; the 20 below is 60 - 80 / 2.
  // The other corner mirrors both numbers.
  EXPECT_NEAR(Left(at("TopLeft")), Left(safe) + 40, 0.01f);
  EXPECT_NEAR(Top(at("TopLeft")), Top(safe) - 20, 0.01f);
  EXPECT_NEAR(Right(at("BottomRight")), Right(safe) - 40, 0.01f);
  EXPECT_NEAR(Bottom(at("BottomRight")), Bottom(safe) + 20, 0.01f);
  EXPECT_NEAR(at("Middle").center.x, safe.center.x, 0.01f);
  EXPECT_NEAR(at("Middle").center.y, safe.center.y, 0.01f);
  EXPECT_EQ(at("Label").size, (Vec2{280, 100})) << "a stretch inside a placed element fills that element";
  EXPECT_NEAR(Left(at("UnderNoRect")), Left(safe) + 10, 0.01f) << "an object without a rect passes its parent's on";
  EXPECT_NEAR(Bottom(at("UnderNoRect")), Bottom(safe) + 10, 0.01f);
}

TEST(CanvasPlacement, AnElementLyingPartlyOutsideTheSafeAreaLaysItsChildrenOutInsideIt) {
  const CanvasRect whole{{800, 360}, {1600, 720}}, safe{{800, 380}, {1400, 680}};
  // A placement carries two rectangles: the area an element covers, which stretched children of
  // the root fill, and the content, from which anchored children hang.
  engine::RectPlacement root = engine::ScreenPlacement(whole, safe);
  EXPECT_EQ(root.content, safe);
  // A strip along the bottom of the screen, reaching under the home bar.
  engine::RectTransform strip{engine::Anchor::Stretch, {0, -320}, {0, 640}};
  engine::RectPlacement placed = engine::Place(strip, root, safe);
  // Stretching over 720 units less 640 leaves a height of 80, and the offset moves the centre from
  // 360 to 40, so the strip spans y from 0 to 80.
  EXPECT_EQ(placed.area, (CanvasRect{{800, 40}, {1600, 80}}));
  // The content is the overlap of the strip with the safe area, which spans x 100 to 1500 and y 40
  // to 720: that leaves y 40 to 80, centred on 60.
  EXPECT_EQ(placed.content, (CanvasRect{{800, 60}, {1400, 40}}));
  engine::RectTransform button{engine::Anchor::Left, {50, 0}, {80, 30}};
  // The left anchor is the middle of the content's left edge, (100, 60), so an offset of 50 puts
  // the centre at x = 150. Measured from the strip's own area it would be (50, 40), under the bar.
  EXPECT_EQ(engine::Place(button, placed, safe).area, (CanvasRect{{150, 60}, {80, 30}}));
  // One wholly outside keeps its own area for its children.
  engine::RectTransform outside{engine::Anchor::BottomLeft, {-30, -30}, {40, 40}};
  // Its centre is (100 - 30, 40 - 30) = (70, 10), so it spans x 50 to 90 and y -10 to 30 and
  // shares nothing with the safe area. An empty overlap would leave children no rectangle to hang
  // from.
  engine::RectPlacement lost = engine::Place(outside, root, safe);
  EXPECT_EQ(lost.content, lost.area);
}

TEST(Camera, TheMainViewKeepsItsHeightOnWideScreensAndItsWidthOnNarrowOnes) {
  testing_support::TestWorld t;
  t.Load(R"({ "name": "fixture", "objects": [
    { "name": "Eye", "components": [ { "type": "Camera", "fieldOfView": 60 } ] } ] })");
  const engine::Camera& camera = t.Get<engine::Camera>("Eye");
  // Views are compared by the tangent of half the vertical angle, which is half the height seen at
  // distance one; unlike the angle, it scales in proportion to the picture.
  auto tanHalf = [](float degrees) { return std::tan(degrees * engine::kDegToRad / 2); };
  const float referenceWidth = tanHalf(60) * 16 / 9;  // the 16:9 view's half width, at one unit ahead
  const struct {
    const char* shape;
    float aspect;
    float halfHeight, halfWidth;  // what the view takes in, at one unit ahead
  } cases[] = {
      {"16:9", 16.0f / 9, tanHalf(60), referenceWidth},
      {"21:9", 21.0f / 9, tanHalf(60), tanHalf(60) * 21 / 9},
      {"19.5:9", 19.5f / 9, tanHalf(60), tanHalf(60) * 19.5f / 9},
      {"4:3", 4.0f / 3, referenceWidth * 3 / 4, referenceWidth},
  };
  for (const auto& c : cases) {
    // At 4:3 the half width stays 0.577 * 16 / 9 = 1.026, so the half height grows to 0.770 and
    // the angle from 60 to about 75.2 degrees.
    const float fov = camera.FieldOfViewOn(c.aspect);
    EXPECT_NEAR(tanHalf(fov), c.halfHeight, 1e-4f) << c.shape;
    EXPECT_NEAR(tanHalf(fov) * c.aspect, c.halfWidth, 1e-4f) << c.shape;
    EXPECT_GE(tanHalf(fov) * c.aspect, referenceWidth - 1e-4f) << c.shape << ": never narrower than at 16:9";
    EXPECT_GE(tanHalf(fov), tanHalf(60) - 1e-4f) << c.shape << ": never lower than at 16:9";
  }
}

TEST(Camera, ASensorViewKeepsItsSizeAndItsPlaceByTheNearerEdges) {
  testing_support::TestWorld t;
  t.Load(R"({ "name": "fixture", "objects": [
    { "name": "Right", "components": [ { "type": "Camera", "viewportPos": [0.72, 0.38], "viewportSize": [0.26, 0.3] } ] },
    { "name": "Corner", "components": [ { "type": "Camera", "viewportPos": [0.05, 0.65], "viewportSize": [0.25, 0.3] } ] },
    { "name": "Middle", "components": [ { "type": "Camera", "viewportPos": [0.35, 0.35], "viewportSize": [0.3, 0.3] } ] },
    { "name": "Main", "components": [ { "type": "Camera" } ] } ] })");
  const engine::Camera &right = t.Get<engine::Camera>("Right"), &corner = t.Get<engine::Camera>("Corner");
  const engine::Camera &middle = t.Get<engine::Camera>("Middle"), &main = t.Get<engine::Camera>("Main");
  // In units these are 1680 by 720 for the wide screen and 1280 by 960 for the tablet, so one
  // varies the width alone and the other the height alone; the phone adds insets.
  const CanvasScreen reference, wide = CanvasScreen::Fit(2100, 900), tablet = CanvasScreen::Fit(1024, 768),
                     phone = CanvasScreen::Fit(844, 390, {47, 47, 0, 21});

  const CanvasRect onReference = right.ViewportOn(reference);
  // viewportPos is the lower left corner as a fraction of the screen: 0.72 * 1280 = 921.6 and 0.38
  // * 720 = 273.6.
  EXPECT_NEAR(Left(onReference), 0.72f * 1280, 0.01f);
  EXPECT_NEAR(Bottom(onReference), 0.38f * 720, 0.01f);
  EXPECT_NEAR(onReference.size.x, 0.26f * 1280, 0.01f);
  EXPECT_NEAR(onReference.size.y, 0.3f * 720, 0.01f);

  for (const CanvasScreen* screen : {&wide, &tablet, &phone}) {
    const CanvasRect& safe = screen->safe();
    const CanvasRect r = right.ViewportOn(*screen), c = corner.ViewportOn(*screen), m = middle.ViewportOn(*screen);
    EXPECT_EQ(r.size, onReference.size) << "its picture keeps its shape";
    EXPECT_NEAR(Right(safe) - Right(r), 1280 - Right(onReference), 0.01f) << "as far from the right edge";
    // On the reference the view spans y 273.6 to 489.6, leaving 230.4 above against 273.6 below,
    // so the top is the edge it keeps to.
    EXPECT_NEAR(Top(safe) - Top(r), 720 - Top(onReference), 0.01f) << "as far from the top, its nearer edge";
    EXPECT_NEAR(Left(c) - Left(safe), 0.05f * 1280, 0.01f);
    EXPECT_NEAR(Top(safe) - Top(c), (1 - 0.95f) * 720, 0.01f);
    // Its margins are equal, 0.35 on either side of 0.3, so neither edge is nearer and the view
    // stays centred in the safe area.
    EXPECT_NEAR(m.center.x, safe.center.x, 0.01f);
    EXPECT_NEAR(m.center.y, safe.center.y, 0.01f);
    // A camera given no viewport fields covers the whole screen, including the strips outside the
    // safe area.
    EXPECT_EQ(main.ViewportOn(*screen), screen->whole());
  }
}

}  // namespace
