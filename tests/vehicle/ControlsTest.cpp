// The driving inputs: every scheme feeds the same gas, brake and steering; other
// sources add to the touch controls without undoing them; the on-screen controls
// show their scheme and let go when hidden; the gear control keeps `reverse`.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "VehicleFixtures.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/GearControl.h"

namespace vehicle_tests {
namespace {

using engine::ControlScheme;
using engine::DrivingButton;
using engine::DrivingInput;
using engine::InputSource;

const char* kControls = R"({ "name": "controls", "objects": [
  { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
    { "name": "Controls", "template": "templates/vehicles/driving_controls.json" },
    { "name": "Panel", "active": false } ] } ] })";

// How a player of each scheme steers fully to one side (`side` -1 or 1), and lets go.
struct SchemeCase {
  const char* name;
  int scheme;
  std::function<void(engine::DrivingControls&, float side)> steer;
};

const SchemeCase kSchemes[] = {
    {"Buttons", 0,
     [](engine::DrivingControls& c, float side) {
       c.LeftRelease(), c.RightRelease();
       if (side < 0) c.LeftPress();
       if (side > 0) c.RightPress();
     }},
    {"Tilt", 1, [](engine::DrivingControls& c, float side) { c.Tilt(side); }},
    {"Wheel", 2, [](engine::DrivingControls& c, float side) { c.Wheel(side); }},
    {"Joystick", 3, [](engine::DrivingControls& c, float side) { c.Joystick(side); }},
};

void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

class EveryScheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(EveryScheme, FeedsTheSameInputs) {
  TestWorld t;
  LoadWithShippedTemplates(t, kControls);
  auto& controls = t.Get<engine::DrivingControls>("Canvas/Controls");
  controls.SelectScheme(GetParam().scheme);
  t.Frames(1);
  controls.GasPress();
  GetParam().steer(controls, -1);
  EXPECT_EQ(Controls(t).input(), (DrivingInput{1, 0, -1}));
  controls.GasRelease();
  controls.BrakePress();
  GetParam().steer(controls, 1);
  EXPECT_EQ(Controls(t).input(), (DrivingInput{0, 1, 1}));
  controls.BrakeRelease();
  GetParam().steer(controls, 0);
  EXPECT_EQ(Controls(t).input(), DrivingInput{});
  // The scheme's own controls are the ones on screen.
  for (const SchemeCase& other : kSchemes) {
    const char* names[] = {"SteerButtons", "TiltHint", "SteeringWheel", "Joystick"};
    EXPECT_EQ(t.Object(std::string("Canvas/Controls/") + names[other.scheme]).activeSelf(),
              other.scheme == GetParam().scheme)
        << names[other.scheme];
  }
}

INSTANTIATE_TEST_SUITE_P(Schemes, EveryScheme, ::testing::ValuesIn(kSchemes),
                         [](const auto& info) { return std::string(info.param.name); });

// What steers the truck, in a scheme whose controls are on screen or not.
struct SteeringSource {
  const char* name;
  int scheme;
  float steer;  // what it asks for
  std::function<void(engine::DrivingControls&, float steer)> apply;
};

// Steering from a source other than the touch controls, in the controls' world.
void Steer(engine::DrivingControls& c, InputSource source, float s) {
  engine::MobileControls::Of(c.world()).SetSourceInput(source, {0, 0, s});
}

const SteeringSource kSources[] = {
    {"Keys", 0, 1, [](engine::DrivingControls& c, float s) { Steer(c, InputSource::Desktop, s); }},
    {"KeysInTheWheelScheme", 2, -1, [](engine::DrivingControls& c, float s) { Steer(c, InputSource::Desktop, s); }},
    {"GamepadStick", 0, -0.5f, [](engine::DrivingControls& c, float s) { Steer(c, InputSource::Desktop, s); }},
    {"Tilt", 1, 0.6f, [](engine::DrivingControls& c, float s) { c.Tilt(s); }},
    {"Autopilot", 2, 0.8f, [](engine::DrivingControls& c, float s) { Steer(c, InputSource::Autopilot, s); }},
    {"LeftButton", 0, -1, [](engine::DrivingControls& c, float s) { s < 0 ? c.LeftPress() : c.LeftRelease(); }},
    {"WheelDragged", 2, 0.4f, [](engine::DrivingControls& c, float s) { c.Wheel(s); }},
};

void PrintTo(const SteeringSource& c, std::ostream* os) { *os << c.name; }

// The on-screen controls and a shipped truck, the player's.
std::string ControlsAndTruck(const std::string& truck) {
  return R"({ "name": "controls", "objects": [
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Controls", "template": "templates/vehicles/driving_controls.json" } ] },
    { "name": "Truck", "template": "templates/vehicles/)" + truck + R"(" } ] })";
}

class ShownSteering : public ::testing::TestWithParam<SteeringSource> {};

// The drawn wheel turns, and the steering buttons and the tilt hint light up on
// the side the truck steers to, whatever input steers it.
TEST_P(ShownSteering, FollowsTheTrucksWheelsFromAnyInput) {
  const SteeringSource& c = GetParam();
  TestWorld t;
  LoadWithShippedTemplates(t, ControlsAndTruck("truck2.json"));
  auto& controls = t.Get<engine::DrivingControls>("Canvas/Controls");
  controls.SelectScheme(c.scheme);
  t.Frames(1);
  auto lit = [&](const char* side) {
    bool button = t.Object(std::string("Canvas/Controls/SteerButtons/") + side + "/Lit").activeSelf();
    bool hint = t.Object(std::string("Canvas/Controls/TiltHint/") + side + "Lit").activeSelf();
    EXPECT_EQ(button, hint) << side;
    return button;
  };
  EXPECT_EQ(controls.shownSteering(), 0.0f);
  EXPECT_FALSE(lit("Left") || lit("Right"));
  c.apply(controls, c.steer);
  t.Seconds(0.5);  // the front wheels have turned as far as asked
  EXPECT_NEAR(controls.shownSteering(), c.steer, 0.02f);
  EXPECT_EQ(lit("Left"), c.steer < 0);
  EXPECT_EQ(lit("Right"), c.steer > 0);
  c.apply(controls, 0);
  t.Seconds(0.5);
  EXPECT_NEAR(controls.shownSteering(), 0.0f, 0.02f);
  EXPECT_FALSE(lit("Left") || lit("Right"));
}

INSTANTIATE_TEST_SUITE_P(Sources, ShownSteering, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

// A finger on the wheel is followed at once, before the truck's wheels get
// there: the picture stays under the finger.
TEST(SteeringWheelPicture, FollowsAFingerOnTheWheelAtOnce) {
  TestWorld t;
  LoadWithShippedTemplates(t, ControlsAndTruck("truck3.json"));
  auto& controls = t.Get<engine::DrivingControls>("Canvas/Controls");
  controls.SelectScheme(2);
  t.Frames(1);
  controls.Wheel(-0.9f);
  t.Frames(1);
  EXPECT_FLOAT_EQ(controls.shownSteering(), -0.9f);
  EXPECT_LT(t.Get<engine::TruckController>("Truck").steerAngle(), 0.0f);
  EXPECT_GT(t.Get<engine::TruckController>("Truck").steerAngle(), -0.9f * 32 + 1) << "still on its way";
}

TEST(MobileControls, ControlsOfAnotherSchemeDoNotSteer) {
  TestWorld t;
  auto& c = Controls(t);
  c.SetMobileControlScheme(0);
  c.SetTilt(0.7f);  // a phone reports its tilt in every scheme
  c.SetWheel(-0.4f);
  EXPECT_EQ(c.input().steer, 0.0f);
  c.SetMobileControlScheme(1);
  EXPECT_FLOAT_EQ(c.input().steer, 0.7f);
  c.SetMobileControlScheme(2);
  EXPECT_FLOAT_EQ(c.input().steer, -0.4f);
  c.SetMobileControlScheme(7);  // not a scheme
  EXPECT_EQ(c.scheme(), ControlScheme::SteeringWheel);
}

TEST(MobileControls, OtherSourcesAddToTheTouchControlsAndStayInRange) {
  TestWorld t;
  auto& c = Controls(t);
  c.Press(DrivingButton::Right);
  c.SetSourceInput(InputSource::Desktop, {0.4f, 0, 0.5f});
  EXPECT_EQ(c.input(), (DrivingInput{0.4f, 0, 1}));  // steering adds up to full lock, no further
  c.Press(DrivingButton::Gas);
  c.SetSourceInput(InputSource::Autopilot, {0, 0.25f, -1.5f});
  EXPECT_EQ(c.input(), (DrivingInput{1, 0.25f, 0.5f}));  // the strongest pedal counts
  EXPECT_EQ(c.sourceInput(InputSource::Autopilot), (DrivingInput{0, 0.25f, -1}));
  c.ClearSource(InputSource::Desktop);
  c.ClearSource(InputSource::Autopilot);
  c.ReleaseTouch();
  EXPECT_EQ(c.input(), DrivingInput{});
  // A broken reading reaches the truck as nothing rather than as NaN.
  float nan = std::numeric_limits<float>::quiet_NaN();
  c.SetSourceInput(InputSource::Desktop, {nan, nan, nan});
  c.SetMobileControlScheme(1);
  c.SetTilt(nan);
  EXPECT_EQ(c.input(), DrivingInput{});
}

// A panel that hides the controls while the gas is held must not leave the truck
// driving: hiding lets go of every touch control.
TEST(DrivingControls, LetGoWhenHidden) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("truck1.json"), R"(,
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Controls", "template": "templates/vehicles/driving_controls.json" } ] })"));
  t.Frames(1);
  ASSERT_TRUE(t.Get<engine::Button>("Canvas/Controls/Gas").Press());
  ASSERT_TRUE(t.Get<engine::Button>("Canvas/Controls/SteerButtons/Left").Press());
  t.Seconds(2);
  auto& truck = t.Get<engine::TruckController>("Truck");
  EXPECT_GT(truck.forwardSpeed(), 3.0f);
  t.Object("Canvas/Controls").SetActive(false);
  EXPECT_EQ(Controls(t).touchInput(), DrivingInput{});
  float hidden = truck.forwardSpeed();
  t.Seconds(5);
  EXPECT_EQ(truck.appliedInput(), DrivingInput{});
  EXPECT_LT(truck.forwardSpeed(), hidden);  // rolling out, nothing pushing it on
  t.Object("Canvas/Controls").SetActive(true);
  EXPECT_EQ(Controls(t).touchInput(), DrivingInput{});
}

TEST(DrivingControls, ASchemeChangeLetsGoOfTheSteeringThatLeavesTheScreen) {
  TestWorld t;
  LoadWithShippedTemplates(t, kControls);
  auto& controls = t.Get<engine::DrivingControls>("Canvas/Controls");
  t.Frames(1);
  controls.GasPress();
  controls.RightPress();
  Controls(t).SetMobileControlScheme(2);  // from the menu's twin buttons, say
  t.Frames(1);
  EXPECT_TRUE(t.Object("Canvas/Controls/SteeringWheel").activeSelf());
  EXPECT_FALSE(t.Object("Canvas/Controls/SteerButtons").activeSelf());
  EXPECT_EQ(Controls(t).input(), (DrivingInput{1, 0, 0}));  // the gas pedal stays on screen, and held
}

// Stands in for the village manager, which follows the accelerator.
class Accelerator : public engine::Behaviour {
  TRUCK_COMPONENT(Accelerator)
 public:
  int presses = 0, releases = 0;
  void Pressed() { ++presses; }
  void Released() { ++releases; }
  static void Describe(engine::Schema<Accelerator>& s) {
    s.Method("Pressed", &Accelerator::Pressed).Method("Released", &Accelerator::Released);
  }
};
TRUCK_REGISTER(Accelerator)

TEST(DrivingControls, TheGasPedalCallsTheLevelsOwnMethodsToo) {
  TestWorld t;
  LoadWithShippedTemplates(t, R"({ "name": "village", "objects": [
    { "name": "GameManager", "components": [ { "type": "Accelerator" } ] },
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Controls", "template": "templates/vehicles/driving_controls.json",
        "params": { "ON_GAS_PRESS": { "target": "GameManager", "method": "Pressed" },
                    "ON_GAS_RELEASE": [ { "target": "GameManager", "method": "Released" } ] } } ] } ] })");
  t.Frames(1);
  auto& gas = t.Get<engine::Button>("Canvas/Controls/Gas");
  auto& manager = t.Get<Accelerator>("GameManager");
  ASSERT_TRUE(gas.Press());
  EXPECT_TRUE(Controls(t).held(DrivingButton::Gas));
  EXPECT_EQ(manager.presses, 1);
  ASSERT_TRUE(gas.Release());
  EXPECT_EQ(manager.releases, 1);
  EXPECT_FALSE(Controls(t).held(DrivingButton::Gas));
}

// `reverse` is written when the gear changes, and only then.
TEST(GearControl, WritesReverseOnlyWhenTheGearChanges) {
  TestWorld t;
  LoadWithShippedTemplates(t, kControls);
  t.Frames(1);
  auto& gear = t.Get<engine::GearControl>("Canvas/Controls/GearControl");
  EXPECT_FALSE(t.vehicleFlags().gearControl.reverse);
  gear.Reverse();
  EXPECT_TRUE(t.vehicleFlags().gearControl.reverse);
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Reverse);
  EXPECT_TRUE(t.Object("Canvas/Controls/GearControl/ReverseLit").activeSelf());
  EXPECT_FALSE(t.Object("Canvas/Controls/GearControl/ForwardLit").activeSelf());
  // The rear sensor clears the flag while reverse stays selected...
  t.vehicleFlags().gearControl.reverse = false;
  gear.Reverse();  // ...and moving to the gear it is already in writes nothing.
  t.Frames(5);
  EXPECT_FALSE(t.vehicleFlags().gearControl.reverse);
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Reverse);
  gear.Forward();
  EXPECT_FALSE(t.vehicleFlags().gearControl.reverse);
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Forward);
  t.vehicleFlags().gearControl.reverse = true;  // some other writer
  gear.Forward();
  EXPECT_TRUE(t.vehicleFlags().gearControl.reverse);
  gear.Toggle();
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Reverse);
  EXPECT_TRUE(t.vehicleFlags().gearControl.reverse);
  gear.Toggle();
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Forward);
  EXPECT_FALSE(t.vehicleFlags().gearControl.reverse);
}

// A level starts in forward gear, whatever the last level left selected.
TEST(GearControl, ANewLevelStartsInForwardGear) {
  TestWorld t;
  Controls(t).SetGear(engine::Gear::Reverse);
  t.vehicleFlags().gearControl.reverse = true;
  LoadWithShippedTemplates(t, kControls);
  t.Frames(1);
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Forward);
  EXPECT_FALSE(t.vehicleFlags().gearControl.reverse);
  EXPECT_TRUE(t.Object("Canvas/Controls/GearControl/ForwardLit").activeSelf());
}

// Drivers other than a finger change gear through the control when it is live
// (so `reverse` follows), and in MobileControls alone when there is none.
TEST(GearControl, ShiftGearGoesThroughTheLiveControl) {
  TestWorld t;
  LoadWithShippedTemplates(t, kControls);
  t.Frames(1);
  engine::ShiftGear(*t.world, engine::Gear::Reverse);
  EXPECT_TRUE(t.vehicleFlags().gearControl.reverse);
  t.Object("Canvas/Controls").SetActive(false);
  EXPECT_EQ(engine::LiveGearControl(*t.world), nullptr);
  EXPECT_TRUE(engine::HasGearControl(*t.world));
  engine::ShiftGear(*t.world, engine::Gear::Forward);
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Forward);
  EXPECT_TRUE(t.vehicleFlags().gearControl.reverse);  // no control took part
}

}  // namespace
}  // namespace vehicle_tests
