// The truck's front and rear sensor cameras, with and without reverse selected,
// as level objects stay in and leave their volumes.

#include <gtest/gtest.h>

#include <string>

#include "ModesSupport.h"
#include "platform/engine/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleFlags.h"
#include "progress/SessionFlags.h"

using testing_support::TestWorld;

namespace {

// The truck carries both sensors as child trigger boxes that begin where its body ends: the body
// reaches z 2.5 and the front box spans 2.5 to 5.5, with the rear one mirrored. Cameras and
// mirrors start off. The other objects differ by tag, Lamp having none, and stand at least 100 m
// away, so the sensors meet them only through events that the tests send.
const char* kTruckWithSensors = R"({ "name": "sensors", "objects": [
  { "name": "Truck", "tag": "Player",
    "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [2, 2, 5] } ],
    "children": [
      { "name": "FrontSensor", "position": [0, 0, 4],
        "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3] },
                        { "type": "CameraChange", "FrontCam": "FrontCam", "mirror": "FrontMirror" } ] },
      { "name": "RearSensor", "position": [0, 0, -4],
        "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3] },
                        { "type": "CamerachangeBack", "FrontCam": "RearCam", "mirror": "RearMirror" } ] },
      { "name": "FrontCam", "components": [ { "type": "Camera", "enabled": false, "viewportSize": [0.3, 0.3] } ] },
      { "name": "RearCam", "components": [ { "type": "Camera", "enabled": false, "viewportSize": [0.3, 0.3] } ] },
      { "name": "FrontMirror", "active": false },
      { "name": "RearMirror", "active": false } ] },
  { "name": "Cone", "tag": "obsticle", "position": [100, 0, 0], "components": [ { "type": "BoxCollider" } ] },
  { "name": "Barrier", "tag": "Hurdle", "position": [200, 0, 0], "components": [ { "type": "BoxCollider" } ] },
  { "name": "Bay", "tag": "Finish", "position": [300, 0, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true } ] },
  { "name": "ParkedCar", "tag": "cars", "position": [400, 0, 0], "components": [ { "type": "BoxCollider" } ] },
  { "name": "Lamp", "position": [500, 0, 0], "components": [ { "type": "BoxCollider" } ] } ] })";

enum class Sensor { Front, Rear };

struct Sensors {
  TestWorld t;
  // One frame runs before any event, so the sensors have started when a test sets the gear or the
  // view.
  Sensors() {
    t.Load(kTruckWithSensors);
    t.Frames(1);
  }
  // The scene names its parts by this prefix, so "Front" leads to FrontSensor, FrontCam and
  // FrontMirror. A renamed object in the scene text breaks the lookups below.
  static const char* Name(Sensor s) { return s == Sensor::Front ? "Front" : "Rear"; }
  engine::GameObject& Volume(Sensor s) { return t.Object(std::string(Name(s)) + "Sensor"); }
  engine::Collider& Other(const std::string& name) { return *t.Object(name).GetComponent<engine::Collider>(); }
  // Sends a single stay event, with no frame stepped, so a test sees the effect of just that
  // event. The sensor's volume receives it and the other object's collider is passed along.
  void Stay(Sensor s, const std::string& other) { t.world->SendTriggerStay(Volume(s), Other(other)); }
  void Leave(Sensor s, const std::string& other) { t.world->SendTriggerExit(Volume(s), Other(other)); }
  // Sets the camera and the mirror together, as View expects to find them; setting one alone would
  // make View report a mismatch.
  void SetView(Sensor s, bool on) {
    t.Get<engine::Camera>(std::string(Name(s)) + "Cam").SetEnabled(on);
    t.Object(std::string(Name(s)) + "Mirror").SetActive(on);
  }
  // The camera and its mirror always go together; a mismatch is reported.
  bool View(Sensor s) {
    bool cam = t.Get<engine::Camera>(std::string(Name(s)) + "Cam").enabled();
    bool mirror = t.Object(std::string(Name(s)) + "Mirror").activeSelf();
    // This check does not end the test: the mismatch is recorded and the camera's state is still
    // returned.
    EXPECT_EQ(cam, mirror) << Name(s) << " camera and mirror disagree";
    return cam;
  }
};

// The view is set to viewBefore and the gear to `reverse`, then one stay event is sent. Where
// viewBefore and viewAfter differ, the sensor must act; where they are equal, it must leave the
// view alone.
struct StayCase {
  Sensor sensor;
  bool reverse;
  const char* other;
  bool viewBefore;
  bool viewAfter;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in words,
// not as raw bytes.
void PrintTo(const StayCase& c, std::ostream* os) {
  *os << Sensors::Name(c.sensor) << (c.reverse ? " reversing" : " forward") << " with " << c.other
      << (c.viewBefore ? ", view on" : ", view off");
}

class SensorStay : public ::testing::TestWithParam<StayCase> {};

TEST_P(SensorStay, SwitchesTheViewByGearAndTag) {
  const StayCase& c = GetParam();
  Sensors s;
  // The gear and the view are set before the event, because the sensor decides from the state it
  // finds when the event arrives.
  s.t.vehicleFlags().gearControl.reverse = c.reverse;
  s.SetView(c.sensor, c.viewBefore);
  s.Stay(c.sensor, c.other);
  EXPECT_EQ(s.View(c.sensor), c.viewAfter);
  EXPECT_EQ(s.t.vehicleFlags().gearControl.reverse, c.reverse) << "staying never changes the gear flag";
}

// The starting view is chosen so that a wrong reaction shows. An untagged Lamp ahead begins with
// the view on, which proves that it does not switch it off in forward gear, though in reverse it
// does. The rear sensor in forward gear is tried from both states, since one alone could not rule
// out a switch in the other direction.
INSTANTIATE_TEST_SUITE_P(
    Table, SensorStay,
    ::testing::Values(
        // Front, forward gear: obstacles, barriers and the bay ahead show the view.
        StayCase{Sensor::Front, false, "Cone", false, true}, StayCase{Sensor::Front, false, "Barrier", false, true},
        StayCase{Sensor::Front, false, "Bay", false, true}, StayCase{Sensor::Front, false, "ParkedCar", false, false},
        StayCase{Sensor::Front, false, "Lamp", true, true},
        // Front, reverse: anything in the volume takes the view off.
        StayCase{Sensor::Front, true, "Cone", true, false}, StayCase{Sensor::Front, true, "ParkedCar", true, false},
        StayCase{Sensor::Front, true, "Lamp", true, false},
        // Rear, reverse: obstacles and barriers show the view; the bay does not.
        StayCase{Sensor::Rear, true, "Cone", false, true}, StayCase{Sensor::Rear, true, "Barrier", false, true},
        StayCase{Sensor::Rear, true, "Bay", false, false}, StayCase{Sensor::Rear, true, "ParkedCar", false, false},
        // Rear, forward gear: nothing changes.
        StayCase{Sensor::Rear, false, "Cone", false, false}, StayCase{Sensor::Rear, false, "Cone", true, true}));

// Each case starts with the view on and reverse selected, so only switching off and clearing can
// be seen.
struct LeaveCase {
  Sensor sensor;
  const char* other;
  bool viewAfter;     // the view was on before
  bool reverseAfter;  // reverse was selected before
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << Sensors::Name(c.sensor) << " left by " << c.other; }

class SensorLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(SensorLeave, TakesTheViewOffForWatchedTagsAndTheRearOneClearsReverse) {
  const LeaveCase& c = GetParam();
  Sensors s;
  s.t.vehicleFlags().gearControl.reverse = true;
  s.SetView(c.sensor, true);
  s.Leave(c.sensor, c.other);
  EXPECT_EQ(s.View(c.sensor), c.viewAfter);
  EXPECT_EQ(s.t.vehicleFlags().gearControl.reverse, c.reverseAfter);
}

// The two sensors watch different tags: the bay leaving the front volume takes the view off, but
// at the rear it changes nothing. Only the rear sensor touches reverse, and only for the cone and
// the barrier; the front one leaves it set in every row.
INSTANTIATE_TEST_SUITE_P(Table, SensorLeave,
                         ::testing::Values(LeaveCase{Sensor::Front, "Cone", false, true},
                                           LeaveCase{Sensor::Front, "Barrier", false, true},
                                           LeaveCase{Sensor::Front, "Bay", false, true},
                                           LeaveCase{Sensor::Front, "ParkedCar", true, true},
                                           LeaveCase{Sensor::Front, "Lamp", true, true},
                                           LeaveCase{Sensor::Rear, "Cone", false, false},
                                           LeaveCase{Sensor::Rear, "Barrier", false, false},
                                           LeaveCase{Sensor::Rear, "Bay", true, true},
                                           LeaveCase{Sensor::Rear, "ParkedCar", true, true}));

// The rear sensor clears reverse while the gear control still shows it, and the
// front sensor then shows its view for an obstacle ahead.
TEST(SensorCameras, AnObstacleLeavingTheRearSensorLetsTheFrontOneShowItsViewWhileStillReversing) {
  Sensors s;
  s.t.vehicleFlags().gearControl.reverse = true;
  s.Stay(Sensor::Rear, "Cone");
  EXPECT_TRUE(s.View(Sensor::Rear));
  // Reverse is still set here, so the barrier ahead does not bring up the front view.
  s.Stay(Sensor::Front, "Barrier");
  EXPECT_FALSE(s.View(Sensor::Front));
  s.Leave(Sensor::Rear, "Cone");
  EXPECT_FALSE(s.View(Sensor::Rear));
  // The same event as before now has the opposite result, because the cone leaving the rear volume
  // cleared the flag that both sensors read.
  s.Stay(Sensor::Front, "Barrier");
  EXPECT_TRUE(s.View(Sensor::Front));
}

TEST(SensorCameras, OnceATruckHasParkedTheFrontSensorSwitchesOffForGoodInItsFirstFrame) {
  Sensors s;
  s.SetView(Sensor::Front, true);
  s.SetView(Sensor::Rear, true);
  // Five frames with Parked unset show that the front sensor does not switch off merely because
  // time passes.
  s.t.Frames(5);
  EXPECT_TRUE(s.Volume(Sensor::Front).activeSelf());
  // No trigger event follows: the front sensor looks at this flag in its own frame update, so one
  // frame is enough.
  s.t.flags().arcadeParking.Parked = true;
  s.t.Frames(1);
  // Reads the camera directly and not through View, so the front mirror's state is not asserted
  // here.
  EXPECT_FALSE(s.t.Get<engine::Camera>("FrontCam").enabled());
  EXPECT_FALSE(s.Volume(Sensor::Front).activeSelf());
  EXPECT_TRUE(s.View(Sensor::Rear)) << "the rear sensor does not look at Parked";

  // The next level of the same process: the front sensor goes at once.
  s.t.Load(kTruckWithSensors);
  // Loading again in the same TestWorld rebuilds the objects but leaves Parked set, so the new
  // front sensor goes in its first frame.
  s.t.Frames(1);
  EXPECT_FALSE(s.Volume(Sensor::Front).activeSelf());
}

TEST(SensorCameras, TheTrailerModesParkedFlagLeavesTheFrontSensorAlone) {
  Sensors s;
  // This is a separate flag from arcadeParking.Parked. Three frames are ample, as the arcade flag
  // needs just one to take effect.
  s.t.flags().transportParking.Parked = true;
  s.t.Frames(3);
  EXPECT_TRUE(s.Volume(Sensor::Front).activeSelf());
}

}  // namespace
