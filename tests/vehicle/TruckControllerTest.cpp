// The truck model on open ground: pace, brakes, grip in a turn, turning circle,
// steering that eases at speed, the reverse gear, standing still while held.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VehicleFixtures.h"
#include "platform/physics/HingeJoint.h"
#include "platform/vehicle/GearControl.h"
#include "platform/vehicle/WheelPose.h"

namespace vehicle_tests {
namespace {

using engine::DrivingButton;
using engine::InputSource;

// Runs whole frames until `done` holds or `limit` seconds have passed; the time taken.
template <class F>
double RunUntil(TestWorld& t, double limit, F done) {
  int frames = 0;
  while (frames < int(limit * 60) && !done()) {
    t.Frames(1);
    ++frames;
  }
  return frames / 60.0;
}

class PaceAndBrakes : public ::testing::TestWithParam<ShippedTruck> {};

// Full gas from standing: the truck gets to its top speed in a truck's time and
// holds it there; full brake stops it within a truck's distance and it stays.
TEST_P(PaceAndBrakes, ReachesTopSpeedAndStopsWithinSensibleBounds) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry(GetParam().file)));
  auto& truck = t.Get<engine::TruckController>("Truck");
  float top = truck.topSpeed;
  Controls(t).Press(DrivingButton::Gas);
  double toNinety = RunUntil(t, 60, [&] { return truck.forwardSpeed() >= 0.9f * top; });
  float fastest = 0;
  for (int i = 0; i < 600; ++i) {
    t.Frames(1);
    fastest = std::max(fastest, truck.forwardSpeed());
  }
  Controls(t).Release(DrivingButton::Gas);
  EXPECT_GT(toNinety, 4.0) << "a truck is no sports car";
  EXPECT_LT(toNinety, GetParam().articulated ? 35.0 : 25.0);
  EXPECT_LE(fastest, top * 1.01f);
  EXPECT_GE(fastest, top * 0.95f);

  float from = truck.forwardSpeed();
  float startZ = t.Object("Truck").transform().position().z;
  Controls(t).Press(DrivingButton::Brake);
  double stopTime = RunUntil(t, 30, [&] { return truck.forwardSpeed() < 0.05f; });
  float distance = t.Object("Truck").transform().position().z - startZ;
  float decel = from * from / (2 * distance);
  EXPECT_LT(stopTime, 8.0);
  EXPECT_GT(decel, 3.0f);
  EXPECT_LT(decel, 9.0f);
  float slowest = 0;
  for (int i = 0; i < 120; ++i) {
    t.Frames(1);
    slowest = std::min(slowest, truck.forwardSpeed());
  }
  EXPECT_GT(slowest, -0.02f) << "the brakes pushed the truck backwards";
}



// Lifting off the gas at a town pace: the engine holds the truck back, so it
// slows down plainly (a second or two of it takes a few km/h off), and it comes
// to a stop by itself without rolling back.
TEST_P(PaceAndBrakes, SlowsPlainlyWithTheGasReleasedAndStopsBySelf) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry(GetParam().file)));
  auto& truck = t.Get<engine::TruckController>("Truck");
  Controls(t).Press(DrivingButton::Gas);
  RunUntil(t, 60, [&] { return truck.forwardSpeed() >= 12; });
  Controls(t).Release(DrivingButton::Gas);
  float from = truck.forwardSpeed();
  t.Seconds(2);
  float lost = from - truck.forwardSpeed();
  EXPECT_GT(lost, 1.6f) << "a lift-off that shows: more than 0.8 m/s^2";
  EXPECT_LT(lost, 6.0f) << "engine braking is no emergency stop";
  double stopped = RunUntil(t, 40, [&] { return truck.forwardSpeed() < 0.05f; });
  EXPECT_LT(stopped, 20.0);
  t.Seconds(2);
  EXPECT_GT(truck.forwardSpeed(), -0.02f) << "rolled back";
}

// Lifting off at 19 km/h on level ground, as a driver does before a turn: the
// truck rolls on and slows over some seconds (it neither stops at once nor
// rolls for ever), and the brake is what stops it quickly.
TEST_P(PaceAndBrakes, RollsOnForSecondsWhenLiftedOffAtATownPaceAndTheBrakeStopsIt) {
  const float townPace = 19 / 3.6f;
  for (bool brake : {false, true}) {
    SCOPED_TRACE(brake ? "braking" : "rolling");
    TestWorld t;
    LoadWithShippedTemplates(t, OpenGround(TruckEntry(GetParam().file)));
    auto& truck = t.Get<engine::TruckController>("Truck");
    Controls(t).Press(DrivingButton::Gas);
    RunUntil(t, 60, [&] { return truck.forwardSpeed() >= townPace; });
    Controls(t).Release(DrivingButton::Gas);
    if (brake) Controls(t).Press(DrivingButton::Brake);
    float startZ = t.Object("Truck").transform().position().z;
    double stopped = RunUntil(t, 30, [&] { return truck.forwardSpeed() < 0.05f; });
    float rolled = t.Object("Truck").transform().position().z - startZ;
    if (brake) {
      EXPECT_LT(stopped, 1.5);
      EXPECT_LT(rolled, 4.0f);
    } else {
      EXPECT_GT(stopped, 4.0) << "a truck lifted off rolls on";
      EXPECT_LT(stopped, 10.0) << "and comes to a stop within a few seconds";
      EXPECT_GT(rolled, 12.0f);
    }
  }
}

// The wheels answer the steering at once at parking pace (a key held for a
// quarter of a second or so is full lock), and far more slowly on the road.
TEST_P(PaceAndBrakes, SteersQuicklyAtParkingPaceAndGentlyAtSpeed) {
  float lock = 0;
  auto turnedIn = [&](float pace, double seconds) {
    TestWorld t;
    LoadWithShippedTemplates(t, OpenGround(TruckEntry(GetParam().file)));
    auto& truck = t.Get<engine::TruckController>("Truck");
    lock = truck.maxSteerAngle;
    Controls(t).Press(DrivingButton::Gas);
    RunUntil(t, 60, [&] { return truck.forwardSpeed() >= pace; });
    Controls(t).Release(DrivingButton::Gas);
    Controls(t).Press(DrivingButton::Right);
    t.Seconds(seconds);
    return truck.steerAngle();
  };
  float parking = turnedIn(3, 0.2);
  EXPECT_GT(parking, 0.7f * lock) << "degrees after 0.2 s at 11 km/h";
  EXPECT_NEAR(turnedIn(3, 0.4), lock, 1.0f) << "full lock within 0.4 s";
  EXPECT_LT(turnedIn(15, 0.2), 0.3f * parking) << "at 54 km/h";
}

// Full lock at a steady pace: the truck turns, and neither axle slides sideways
// (the body's centre does move sideways in a turn; the axles must not).
TEST_P(PaceAndBrakes, HoldsItsLineInASteadyTurn) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry(GetParam().file)));
  auto& truck = t.Get<engine::TruckController>("Truck");
  float worstRear = 0, worstFront = 0;  // slip angles, degrees
  float start = Heading(t, "Truck");
  for (int i = 0; i < 60 * 12; ++i) {
    float v = truck.forwardSpeed();
    Controls(t).SetSourceInput(InputSource::Desktop, {v < 8 ? 0.6f : 0.0f, 0, i > 120 ? 1.0f : 0.0f});
    t.Frames(1);
    if (i < 240) continue;
    float pace = std::max(1.0f, std::fabs(truck.forwardSpeed()));
    auto slip = [&](float sideways) { return std::atan(std::fabs(sideways) / pace) * engine::kRadToDeg; };
    worstRear = std::max(worstRear, slip(SidewaysSpeedAt(t, "Truck", {0, 0, truck.rearAxle})));
    // At the front, sideways means across the steered wheels.
    engine::GameObject& o = t.Object("Truck");
    engine::Vec3 front = o.transform().TransformPoint({0, 0, truck.frontAxle});
    engine::Vec3 across = (o.transform().rotation() * engine::Quat::Yaw(truck.steerAngle())).Rotate({1, 0, 0});
    worstFront = std::max(worstFront, slip(engine::Dot(o.GetComponent<engine::Rigidbody>()->PointVelocity(front), across)));
  }
  float turned = std::fabs(std::remainder(Heading(t, "Truck") - start, 360.0f));
  EXPECT_GT(t.Get<engine::Rigidbody>("Truck").angularVelocity(), 20.0f);  // it is turning, to the right
  EXPECT_GT(turned, 1.0f);
  // Real tyres run a few degrees of slip in a turn; a sliding truck far more.
  EXPECT_LT(worstRear, 2.5f);
  EXPECT_LT(worstFront, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Trucks, PaceAndBrakes, ::testing::ValuesIn(kShippedTrucks), [](const auto& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
});

// At walking pace on full lock the rear axle runs round a circle of radius
// wheelbase / tan(lock): the geometry of a steered axle, without sliding.
TEST(TruckController, TurnsOnTheCircleItsWheelbaseAndLockGive) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("truck2.json")));
  auto& truck = t.Get<engine::TruckController>("Truck");
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (int i = 0; i < 60 * 60; ++i) {
    Controls(t).SetSourceInput(InputSource::Desktop, {truck.forwardSpeed() < 2 ? 0.3f : 0.0f, 0, -1});
    t.Frames(1);
    if (i < 300) continue;
    engine::Vec3 rear = t.Object("Truck").transform().TransformPoint({0, 0, truck.rearAxle});
    minX = std::min(minX, rear.x), maxX = std::max(maxX, rear.x);
    minZ = std::min(minZ, rear.z), maxZ = std::max(maxZ, rear.z);
  }
  float expected = 2 * truck.wheelbase() / std::tan(truck.maxSteerAngle * engine::kDegToRad);
  EXPECT_NEAR(maxX - minX, expected, 0.05f * expected);
  EXPECT_NEAR(maxZ - minZ, expected, 0.05f * expected);
  EXPECT_NEAR(truck.steerAngle(), -truck.maxSteerAngle, 0.01f);  // full lock to the left
}

// The wheels turn at their rate, and the lock shrinks with speed so that a full
// turn of the wheel at speed asks no more sideways acceleration than the limit.
TEST(TruckController, SteersAtItsRateAndEasesTheLockAtSpeed) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("truck1.json")));
  auto& truck = t.Get<engine::TruckController>("Truck");
  Controls(t).Press(DrivingButton::Right);
  t.Frames(6);  // 0.1 s: five fixed steps
  EXPECT_NEAR(truck.steerAngle(), truck.steerRate * 0.1f, truck.steerRate * 0.021f);
  t.Seconds(1);
  EXPECT_NEAR(truck.steerAngle(), truck.maxSteerAngle, 0.01f);
  Controls(t).Release(DrivingButton::Right);
  t.Seconds(1);
  EXPECT_NEAR(truck.steerAngle(), 0.0f, 0.01f);

  Controls(t).Press(DrivingButton::Gas);
  RunUntil(t, 30, [&] { return truck.forwardSpeed() > 18; });
  Controls(t).Release(DrivingButton::Gas);
  Controls(t).Press(DrivingButton::Right);
  t.Seconds(1.5);
  float v = truck.forwardSpeed();
  float lock = std::atan(truck.steerLimitAccel * truck.wheelbase() / (v * v)) * engine::kRadToDeg;
  EXPECT_NEAR(truck.steerAngle(), lock, 0.5f);
  EXPECT_LT(truck.steerAngle(), truck.maxSteerAngle / 3);
  float sideways = v * t.Get<engine::Rigidbody>("Truck").angularVelocity() * engine::kDegToRad;
  EXPECT_LT(sideways, truck.steerLimitAccel * 1.15f);
  EXPECT_GT(sideways, truck.steerLimitAccel * 0.5f);
}

// A tap on a steering key: standing, the wheels turn at the full rate; at
// speed more slowly (a held key at speed is a correction, not a swerve); let
// go, they come back to the centre faster than they went out.
TEST(TruckController, TurnsTheWheelsMoreSlowlyAtSpeedAndStraightensThemWhenLetGo) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("truck2.json")));
  auto& truck = t.Get<engine::TruckController>("Truck");
  ASSERT_GT(truck.centreRate, truck.steerRate);
  auto tap = [&](double seconds) {
    Controls(t).Press(DrivingButton::Right);
    t.Seconds(seconds);
    Controls(t).Release(DrivingButton::Right);
    return truck.steerAngle();
  };
  float standing = tap(0.2);
  EXPECT_NEAR(standing, truck.steerRate * 0.2f, truck.steerRate * 0.021f);
  t.Seconds(standing / truck.centreRate + 0.05);
  EXPECT_NEAR(truck.steerAngle(), 0.0f, 0.01f) << "back at the centre at the centre rate";

  Controls(t).Press(DrivingButton::Gas);
  RunUntil(t, 30, [&] { return truck.forwardSpeed() > 12; });
  float v = truck.forwardSpeed();
  float moving = tap(0.2);
  EXPECT_LT(moving, 0.65f * standing);
  EXPECT_NEAR(moving, truck.SteerRateAt(v) * 0.2f, truck.steerRate * 0.03f);
  EXPECT_NEAR(truck.SteerRateAt(truck.steerEaseSpeed), truck.steerRate / 2, 1e-3f);
  t.Seconds(moving / truck.centreRate + 0.05);
  EXPECT_NEAR(truck.steerAngle(), 0.0f, 0.01f);
}

// Reverse through the gear: gas then drives backwards, up to the slower
// reverse top speed; the brake stops it; forward gear drives forwards again.
TEST(TruckController, DrivesBackwardsInReverseGear) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("truck1.json")));
  auto& truck = t.Get<engine::TruckController>("Truck");
  engine::ShiftGear(*t.world, engine::Gear::Reverse);
  Controls(t).Press(DrivingButton::Gas);
  float slowest = 0;
  for (int i = 0; i < 60 * 15; ++i) {
    t.Frames(1);
    slowest = std::min(slowest, truck.forwardSpeed());
  }
  EXPECT_LT(t.Object("Truck").transform().position().z, -40.0f);
  EXPECT_GE(slowest, -truck.reverseTopSpeed * 1.01f);
  EXPECT_LE(slowest, -truck.reverseTopSpeed * 0.95f);
  Controls(t).Release(DrivingButton::Gas);
  Controls(t).Press(DrivingButton::Brake);
  t.Seconds(2);
  EXPECT_NEAR(truck.forwardSpeed(), 0.0f, 0.02f);
  Controls(t).Release(DrivingButton::Brake);
  engine::ShiftGear(*t.world, engine::Gear::Forward);
  Controls(t).Press(DrivingButton::Gas);
  t.Seconds(2);
  EXPECT_GT(truck.forwardSpeed(), 3.0f);
}

// A kinematic truck (a pickup holding it) stays exactly where it is, gas or no
// gas, and drives on once it is let go.
TEST(TruckController, StandsStillWhileItsBodyIsKinematic) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("trailer_truck1.json")));
  auto& truck = t.Get<engine::TruckController>("Truck");
  Controls(t).Press(DrivingButton::Gas);
  Controls(t).Press(DrivingButton::Left);
  t.Seconds(2);
  auto& body = t.Get<engine::Rigidbody>("Truck");
  body.SetKinematic(true);
  engine::Vec3 held = t.Object("Truck").transform().position();
  float spin = truck.wheelSpin();
  t.Seconds(3);
  EXPECT_EQ(t.Object("Truck").transform().position(), held);
  EXPECT_EQ(truck.wheelSpin(), spin);
  EXPECT_EQ(truck.appliedInput(), engine::DrivingInput{});
  body.SetKinematic(false);
  t.Seconds(1);
  EXPECT_GT(truck.forwardSpeed(), 1.0f);
}

// What the renderer reads: front wheels steer, rear ones do not; all roll.
TEST(TruckController, TellsTheRendererHowEachWheelStandsAndRolls) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("trailer_truck2.json")));
  auto& truck = t.Get<engine::TruckController>("Truck");
  Controls(t).Press(DrivingButton::Gas);
  Controls(t).Press(DrivingButton::Right);
  t.Frames(20);
  engine::WheelPose front = engine::WheelPoseOf(t.Object("Truck/FrontLeftWheel"));
  engine::WheelPose rear = engine::WheelPoseOf(t.Object("Truck/RearRightWheel"));
  engine::WheelPose trailer = engine::WheelPoseOf(t.Object("Truck/Trailer/TrailerLeftWheel"));
  EXPECT_GT(front.steerDegrees, 5.0f);
  EXPECT_FLOAT_EQ(front.steerDegrees, truck.steerAngle());
  EXPECT_EQ(rear.steerDegrees, 0.0f);
  EXPECT_EQ(trailer.steerDegrees, 0.0f);
  EXPECT_GT(front.spinDegrees, 0.0f);
  EXPECT_EQ(front.spinDegrees, rear.spinDegrees);
  EXPECT_GT(trailer.spinDegrees, 0.0f);
  // Rolled distance = spin x radius.
  t.Seconds(1);
  Controls(t).Release(DrivingButton::Right);
  t.Seconds(1);  // straight again
  float before = engine::WheelPoseOf(t.Object("Truck/FrontLeftWheel")).spinDegrees;
  engine::Vec3 from = t.Object("Truck").transform().position();
  t.Frames(3);
  float rolled = std::remainder(engine::WheelPoseOf(t.Object("Truck/FrontLeftWheel")).spinDegrees - before, 360.0f);
  float moved = (t.Object("Truck").transform().position() - from).Length();
  EXPECT_NEAR(rolled * engine::kDegToRad * truck.wheelRadius, moved, 0.02f * moved + 0.01f);
  EXPECT_EQ(engine::WheelPoseOf(t.Object("Truck/Cab")).spinDegrees, truck.wheelSpin());
}

// A truck whose scene settings cannot describe a truck stays where it is and
// says why, instead of dividing by a zero wheelbase.
TEST(TruckController, SettingsThatDescribeNoTruckLeaveItStandingWithALogLine) {
  TestWorld t;
  t.Load(R"({ "name": "bad", "objects": [
    { "name": "Odd", "tag": "Player", "components": [
      { "type": "Rigidbody", "mass": 4000 }, { "type": "BoxCollider", "size": [2, 2, 5] },
      { "type": "TruckController", "frontAxle": -1, "rearAxle": 1 } ] } ] })");
  Controls(t).Press(DrivingButton::Gas);
  t.Seconds(2);
  EXPECT_EQ(t.Object("Odd").transform().position(), engine::Vec3{});
  ASSERT_FALSE(t.logLines().empty());
  EXPECT_NE(t.logLines().back().find("TruckController on \"Odd\""), std::string::npos);
}

}  // namespace
}  // namespace vehicle_tests
