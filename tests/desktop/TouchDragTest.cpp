// Dragged driving controls: the steering wheel turned round its hub, the
// joystick's knob pushed sideways, the tilt dragged where there is no
// accelerometer; each springs back when let go.

#ifdef TRUCK_HAS_DESKTOP

#include <gtest/gtest.h>

#include "desktop/input/PointerInput.h"
#include "desktop/input/TouchDrag.h"
#include "platform/vehicle/MobileControls.h"
#include "support/TestWorld.h"

namespace {

using engine::MobileControls;
using testing_support::TestWorld;

// The wheel is centred at canvas (300, 300); the joystick at (900, 300) with a
// knob of 100 in a base of 300 (reach 100); the gas pedal is a button.
const char* kScene = R"({ "name": "controls", "objects": [
  { "name": "Canvas", "children": [
    { "name": "Controls", "rect": { "anchor": "stretch" },
      "components": [ { "type": "DrivingControls", "wheelControls": "./Wheel", "joystickControls": "./Stick" } ],
      "children": [
        { "name": "Wheel", "rect": { "anchor": "bottom-left", "pos": [300, 300], "size": [300, 300] },
          "components": [ { "type": "Image", "picture": "wheel" } ] },
        { "name": "Stick", "rect": { "anchor": "bottom-left", "pos": [900, 300], "size": [300, 300] },
          "components": [ { "type": "Image" } ],
          "children": [ { "name": "Knob", "rect": { "anchor": "center", "size": [100, 100] },
                          "components": [ { "type": "Image" } ] } ] },
        { "name": "Gas", "rect": { "anchor": "bottom-right", "pos": [-100, 100], "size": [120, 160] },
          "components": [ { "type": "Button", "onPress": { "target": "Controls", "method": "GasPress" },
                            "onRelease": { "target": "Controls", "method": "GasRelease" } } ] } ] } ] } ] })";

// Each test picks a control scheme, runs a frame, then plays a finger on canvas points straight
// into TouchDrag and reads the result from the world's MobileControls. Down settles which control
// a finger has; Move and Up name only the finger.
class TouchDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Load(kScene);
    t.Frames(1);
  }
  MobileControls& controls() { return MobileControls::Of(*t.world); }
  TestWorld t;
  desktop::TouchDrag drag;
};

TEST_F(TouchDragTest, TheWheelTurnsWithTheFingerRoundItsHubAndSpringsBack) {
  controls().SetMobileControlScheme(2);
  t.Frames(1);
  ASSERT_TRUE(drag.Down(*t.world, 1, {300, 420}, true));  // at the top of the rim
  drag.Move(1, {420, 300});                                // a quarter turn clockwise
  // From straight above the hub to straight right of it is 90 degrees, so the wheel reads 90 over
  // the lock angle, positive for clockwise.
  EXPECT_NEAR(controls().wheel(), 90.0f / desktop::TouchDrag::kWheelLock, 0.02f);
  drag.Move(1, {300, 180});  // half a turn: past full lock, which holds
  EXPECT_FLOAT_EQ(controls().wheel(), 1.0f);
  // Back at the quarter-turn point. A finger that overshot the lock must not leave the wheel stuck
  // at 1.
  drag.Move(1, {420, 300});
  EXPECT_LT(controls().wheel(), 1.0f) << "turning back unwinds from the lock";
  drag.Up(1);
  EXPECT_EQ(controls().wheel(), 0);
}

TEST_F(TouchDragTest, TheJoystickKnobFollowsTheFingerSidewaysWithinItsReach) {
  controls().SetMobileControlScheme(3);
  t.Frames(1);
  // A copy, taken before the touch, because the drag moves the knob's own rect.
  auto home = t.Object("Knob").rect()->pos;
  // The press alone deflects the stick, with no Move needed: 850 is 50 left of the centre at 900,
  // and 50 of the reach of 100 gives -0.5.
  ASSERT_TRUE(drag.Down(*t.world, 4, {850, 300}, true));
  EXPECT_FLOAT_EQ(controls().joystick(), -0.5f);
  EXPECT_FLOAT_EQ(t.Object("Knob").rect()->pos.x, home.x - 50);
  // 300 to the right is three times the reach, so the value stops at 1.
  drag.Move(4, {1200, 320});
  EXPECT_FLOAT_EQ(controls().joystick(), 1.0f);
  drag.Up(4);
  EXPECT_EQ(controls().joystick(), 0);
  EXPECT_EQ(t.Object("Knob").rect()->pos, home);
}

TEST_F(TouchDragTest, OnlyTheChosenSchemesControlTakesADragAndTiltDragsOnlyWithoutASensor) {
  controls().SetMobileControlScheme(0);
  t.Frames(1);
  EXPECT_FALSE(drag.Down(*t.world, 1, {300, 300}, true)) << "the wheel is off screen in the buttons scheme";
  controls().SetMobileControlScheme(1);
  t.Frames(1);
  // The last argument says whether a drag may stand in for tilting; with false the same touch is
  // refused.
  EXPECT_FALSE(drag.Down(*t.world, 1, {640, 360}, false)) << "the accelerometer tilts";
  ASSERT_TRUE(drag.Down(*t.world, 1, {640, 360}, true));
  // Tilt counts from where the finger went down, not from a hub: 125 to the left gives -0.5, so
  // 250 would be full tilt.
  drag.Move(1, {640 - 125, 360});
  EXPECT_FLOAT_EQ(controls().tilt(), -0.5f);
  drag.ReleaseAll();
  EXPECT_EQ(controls().tilt(), 0);
}

TEST_F(TouchDragTest, AFingerOnThePedalHoldsGasWhileAnotherTurnsTheWheel) {
  controls().SetMobileControlScheme(2);
  t.Frames(1);
  desktop::PointerInput buttons;
  // The pedal hangs 100 in from the right edge of the 1280-wide canvas, which puts its centre at
  // (1180, 100).
  EXPECT_TRUE(buttons.Down(*t.world, 1, {1180, 100}));
  // The second finger is offered to the buttons first and, refused there, goes to the drag under
  // the same id.
  EXPECT_FALSE(buttons.Down(*t.world, 2, {300, 420})) << "the wheel is no button";
  ASSERT_TRUE(drag.Down(*t.world, 2, {300, 420}, true));
  drag.Move(2, {420, 300});
  EXPECT_EQ(controls().input().gas, 1);
  EXPECT_GT(controls().input().steer, 0.5f);
  // Only the pedal's finger lifts; the one on the wheel is still down.
  buttons.Up(*t.world, 1, engine::Vec2{1180, 100});
  EXPECT_EQ(controls().input().gas, 0);
}

}  // namespace

#endif
