// The autopilot on small test tracks: turns, a stop with a wait, a reverse leg,
// holds by level points, a truck swapped for another on the way, and an
// articulated truck reversing straight back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VehicleFixtures.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/TrailerAxle.h"

namespace vehicle_tests {
namespace {

// What a drive looked like, frame by frame.
struct DriveLog {
  bool done = false;
  double seconds = 0;
  float longestFrameMove = 0;  // m: a teleport would show here
  double longestStandAt = 0;   // s standing still within 4 m of `standPoint`
  bool reversed = false;       // drove backwards at walking pace or more
  float widestHitch = 0;       // degrees
  float widestHitchBackwards = 0;  // degrees, while reversing
};

// Steps frames until the autopilot is done or `limit` seconds have passed,
// watching whichever truck tagged "Player" is active.
DriveLog DriveRoute(TestWorld& t, double limit, engine::Vec3 standPoint = {1e6f, 0, 0}) {
  DriveLog log;
  auto& pilot = t.Get<engine::Autopilot>("Pilot");
  engine::TruckController* last = nullptr;
  engine::Vec3 lastAt;
  double standing = 0;
  for (int frame = 0; frame < int(limit * 60) && !pilot.routeDone(); ++frame) {
    t.Frames(1);
    engine::TruckController* truck = engine::PlayerTruck(*t.world);
    if (!truck) continue;
    engine::Vec3 at = truck->transform().position();
    if (truck == last) log.longestFrameMove = std::max(log.longestFrameMove, (at - lastAt).Length());
    last = truck;
    lastAt = at;
    float v = truck->forwardSpeed();
    bool still = std::fabs(v) < 0.05f && (at - standPoint).Length() < 4;
    standing = still ? standing + 1.0 / 60 : 0;
    log.longestStandAt = std::max(log.longestStandAt, standing);
    if (v < -1) log.reversed = true;
    if (auto* trailer = engine::TrailerOf(*t.world, *truck))
    {
      log.widestHitch = std::max(log.widestHitch, std::fabs(trailer->hitchAngle()));
      if (v < -0.5f) log.widestHitchBackwards = std::max(log.widestHitchBackwards, std::fabs(trailer->hitchAngle()));
    }
    log.seconds = (frame + 1) / 60.0;
  }
  log.done = pilot.routeDone();
  return log;
}

float DistanceFlat(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A right turn, a stop of 1.5 s, on to a point, straight back in reverse, and
// forward again to the end.
std::string TurnStopReverse(const std::string& truckFile, const std::string& more = "") {
  return OpenGround(TruckEntry(truckFile), R"(,
    { "name": "Route", "components": [ { "type": "Route" } ], "children": [
      { "name": "Straight", "position": [0, 0, 40], "components": [ { "type": "Waypoint", "speed": 10 } ] },
      { "name": "Corner", "position": [30, 0, 70], "components": [ { "type": "Waypoint", "speed": 7, "wait": 1.5 } ] },
      { "name": "Beyond", "position": [65, 0, 70], "components": [ { "type": "Waypoint", "speed": 6 } ] },
      { "name": "Back", "position": [48, 0, 70], "components": [ { "type": "Waypoint", "reverse": true, "speed": 3, "radius": 1.5 } ] },
      { "name": "End", "position": [95, 0, 70], "components": [ { "type": "Waypoint", "speed": 8, "radius": 2 } ] } ] },
    { "name": "Pilot", "components": [ { "type": "Autopilot" } ] })" + more);
}

TEST(Autopilot, DrivesARouteWithATurnAStopAndAReverseLegToItsEnd) {
  TestWorld t;
  LoadWithShippedTemplates(t, TurnStopReverse("truck2.json"));
  DriveLog log = DriveRoute(t, 120, {30, 0, 70});
  ASSERT_TRUE(log.done) << t.Get<engine::Autopilot>("Pilot").status();
  EXPECT_LT(DistanceFlat(t.Object("Truck").transform().position(), {95, 0, 70}), 2.5f);
  EXPECT_GE(log.longestStandAt, 1.5 - 0.05);  // the wait at the corner
  EXPECT_TRUE(log.reversed);
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Forward);
  EXPECT_LT(log.longestFrameMove, 0.5f);  // driven there, never put there
  EXPECT_LT(log.seconds, 60.0);
}

// Points that hold the truck (pickups) and a truck swapped for another (the
// village's hitch point) on the way.
TEST(Autopilot, WaitsWhileALevelPointHoldsTheTruckAndDrivesOnWithAReplacement) {
  TestWorld t;
  LoadWithShippedTemplates(t, TurnStopReverse("truck1.json", R"(,
    { "name": "Pickup", "position": [0, 0, 20],
      "components": [ { "type": "BoxCollider", "size": [8, 2, 2], "isTrigger": true },
                      { "type": "HoldPoint", "hold": 2 } ] },
    { "name": "Hitch", "position": [62, 0, 70],
      "components": [ { "type": "BoxCollider", "size": [2, 2, 8], "isTrigger": true },
                      { "type": "SwapPoint", "replacement": "CargoTruck", "heading": 90 } ] },
    )" + TruckEntry("trailer_truck1.json", "CargoTruck", R"(, "active": false)")));
  DriveLog log = DriveRoute(t, 150);
  ASSERT_TRUE(log.done) << t.Get<engine::Autopilot>("Pilot").status();
  EXPECT_EQ(t.Get<HoldPoint>("Pickup").holds, 1);
  EXPECT_FALSE(t.Object("Truck").activeSelf());
  // The replacement drove on from the hitch: back to "Back", then to the end.
  EXPECT_TRUE(log.reversed);
  EXPECT_LT(DistanceFlat(t.Object("CargoTruck").transform().position(), {95, 0, 70}), 2.5f);
  EXPECT_LT(log.widestHitch, 25.0f);
}

// An articulated truck on the same kind of course, reversing straight back.
TEST(Autopilot, DrivesAnArticulatedTruckForwardAndStraightBack) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("trailer_truck2.json"), R"(,
    { "name": "Route", "components": [ { "type": "Route" } ], "children": [
      { "name": "Out", "position": [0, 0, 45], "components": [ { "type": "Waypoint", "speed": 10 } ] },
      { "name": "Round", "position": [35, 0, 80], "components": [ { "type": "Waypoint", "speed": 7 } ] },
      { "name": "Yard", "position": [80, 0, 80], "components": [ { "type": "Waypoint", "speed": 6 } ] },
      { "name": "Bay", "position": [62, 0, 80], "components": [ { "type": "Waypoint", "reverse": true, "speed": 2, "radius": 1.5 } ] } ] },
    { "name": "Pilot", "components": [ { "type": "Autopilot" } ] })"));
  DriveLog log = DriveRoute(t, 150);
  ASSERT_TRUE(log.done) << t.Get<engine::Autopilot>("Pilot").status();
  EXPECT_TRUE(log.reversed);
  EXPECT_LT(DistanceFlat(t.Object("Truck").transform().position(), {62, 0, 80}), 2.5f);
  EXPECT_LT(log.widestHitch, 30.0f);  // it never jack-knifed
  EXPECT_LT(std::fabs(t.Get<engine::TrailerAxle>("Truck/Trailer").hitchAngle()), 10.0f);
  EXPECT_NEAR(std::remainder(Heading(t, "Truck") - 90.0f, 360.0f), 0.0f, 10.0f);  // square in the bay
}

// Every articulated truck, the longest trailer above all, out of an S bend and
// 60 m straight back: the trailer is steered onto the line and held there,
// without the rig snaking from side to side on the way.
class ArticulatedReverse : public ::testing::TestWithParam<const char*> {};

TEST_P(ArticulatedReverse, BacksStraightWithoutSnaking) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry(GetParam()), R"(,
    { "name": "Route", "components": [ { "type": "Route" } ], "children": [
      { "name": "Out", "position": [0, 0, 20], "components": [ { "type": "Waypoint", "speed": 5 } ] },
      { "name": "Swing1", "position": [-2, 0, 34], "components": [ { "type": "Waypoint", "speed": 4 } ] },
      { "name": "Swing2", "position": [-8, 0, 48], "components": [ { "type": "Waypoint", "speed": 4 } ] },
      { "name": "Swing3", "position": [-13, 0, 58], "components": [ { "type": "Waypoint", "speed": 4 } ] },
      { "name": "Line", "position": [-15, 0, 68], "components": [ { "type": "Waypoint", "speed": 3 } ] },
      { "name": "Stop", "position": [-15, 0, 85], "components": [ { "type": "Waypoint", "speed": 3 } ] },
      { "name": "Back", "position": [-15, 0, 60], "components": [ { "type": "Waypoint", "reverse": true, "speed": 2 } ] },
      { "name": "Bay", "position": [-15, 0, 25], "components": [ { "type": "Waypoint", "reverse": true, "speed": 2, "radius": 1.5 } ] } ] },
    { "name": "Pilot", "components": [ { "type": "Autopilot" } ] })"));
  DriveLog log = DriveRoute(t, 150);
  ASSERT_TRUE(log.done) << t.Get<engine::Autopilot>("Pilot").status();
  EXPECT_LT(log.widestHitchBackwards, 15.0f);
  EXPECT_NEAR(t.Object("Truck").transform().position().x, -15.0f, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(ShippedRigs, ArticulatedReverse,
                         ::testing::Values("trailer_truck1.json", "trailer_truck2.json", "trailer_truck3.json"),
                         [](const auto& info) { return std::string(info.param).substr(0, 14); });

TEST(Autopilot, LetsGoWithoutARouteOrATruck) {
  TestWorld t;
  LoadWithShippedTemplates(t, TurnStopReverse("truck1.json"));
  t.Frames(30);
  EXPECT_NE(Controls(t).sourceInput(engine::InputSource::Autopilot), engine::DrivingInput{});
  t.Object("Route").SetActive(false);
  t.Frames(2);
  EXPECT_EQ(Controls(t).sourceInput(engine::InputSource::Autopilot), engine::DrivingInput{});
  EXPECT_EQ(t.Get<engine::Autopilot>("Pilot").status(), "no route is active");
  t.Object("Route").SetActive(true);
  t.Object("Truck").SetActive(false);
  t.Frames(2);
  EXPECT_EQ(Controls(t).sourceInput(engine::InputSource::Autopilot), engine::DrivingInput{});
  t.Object("Truck").SetActive(true);
  t.Frames(30);
  t.Object("Pilot").SetActive(false);  // switched off: its slot is cleared
  EXPECT_EQ(Controls(t).sourceInput(engine::InputSource::Autopilot), engine::DrivingInput{});
}

}  // namespace
}  // namespace vehicle_tests
