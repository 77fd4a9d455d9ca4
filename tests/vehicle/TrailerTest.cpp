// An articulated truck: the trailer follows its tractor forwards and straightens
// behind it; pushed backwards it folds away (jack-knifes) unless steered against.

#include <gtest/gtest.h>

#include <cmath>

#include "VehicleFixtures.h"
#include "platform/vehicle/GearControl.h"
#include "platform/vehicle/TrailerAxle.h"

namespace vehicle_tests {
namespace {

using engine::InputSource;

// Holds the tractor at `pace` m/s in the selected gear with `steer`, for `seconds`.
void Drive(TestWorld& t, float pace, float steer, double seconds) {
  auto& truck = t.Get<engine::TruckController>("Rig");
  for (int i = 0; i < int(seconds * 60); ++i) {
    float ahead = std::fabs(truck.forwardSpeed());
    Controls(t).SetSourceInput(InputSource::Desktop, {ahead < pace ? 0.5f : 0.0f, ahead > pace + 0.5f ? 0.3f : 0.0f, steer});
    t.Frames(1);
  }
}

class Articulated : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { LoadWithShippedTemplates(t, OpenGround(TruckEntry(GetParam(), "Rig"))); }
  float Hitch() { return t.Get<engine::TrailerAxle>("Rig/Trailer").hitchAngle(); }
  TestWorld t;
};

TEST_P(Articulated, ReversingWithALittleSteeringFoldsTheTrailerAndDrivingOnStraightensIt) {
  engine::ShiftGear(*t.world, engine::Gear::Reverse);
  Drive(t, 2.5f, 0.0f, 1.0);
  float start = std::fabs(Hitch());
  float previous = start;
  int growing = 0;
  for (int second = 0; second < 8; ++second) {
    Drive(t, 2.5f, 0.08f, 1.0);  // a touch of steering, held: the fold feeds itself
    if (std::fabs(Hitch()) > previous) ++growing;
    previous = std::fabs(Hitch());
  }
  EXPECT_LT(start, 1.0f);
  EXPECT_GT(std::fabs(Hitch()), 25.0f) << "the trailer should have jack-knifed";
  EXPECT_GE(growing, 7);
  // Forwards, the same small steering lets the trailer come back in line.
  engine::ShiftGear(*t.world, engine::Gear::Forward);
  Drive(t, 4.0f, 0.0f, 20.0);
  EXPECT_LT(std::fabs(Hitch()), 2.0f);
}

TEST_P(Articulated, TheTrailerTracksBehindInATurnWithoutSliding) {
  Drive(t, 7.0f, 0.0f, 4.0);
  Drive(t, 7.0f, 0.6f, 6.0);
  // In a right turn the trailer's heading trails the tractor's.
  EXPECT_LT(Hitch(), -5.0f);
  auto& axle = t.Get<engine::TrailerAxle>("Rig/Trailer");
  float sideways = SidewaysSpeedAt(t, "Rig/Trailer", {0, 0, axle.axle});
  EXPECT_LT(std::atan(std::fabs(sideways) / std::fabs(axle.forwardSpeed())) * engine::kRadToDeg, 2.5f);
  Drive(t, 7.0f, 0.0f, 10.0);
  EXPECT_LT(std::fabs(Hitch()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Rigs, Articulated,
                         ::testing::Values("trailer_truck1.json", "trailer_truck2.json", "trailer_truck3.json"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

// A trailer brakes with its tractor: the rig stops shorter than the tractor's
// brakes alone would stop it.
TEST(Trailer, BrakesWithItsTractor) {
  auto stoppingDistance = [](bool trailerBrakes) {
    TestWorld t;
    LoadWithShippedTemplates(t, OpenGround(TruckEntry("trailer_truck2.json", "Rig")));
    if (!trailerBrakes) t.Get<engine::TrailerAxle>("Rig/Trailer").brakeForce = 0;
    Drive(t, 12.0f, 0.0f, 10.0);
    float from = t.Object("Rig").transform().position().z;
    Controls(t).SetSourceInput(InputSource::Desktop, {0, 1, 0});
    t.Seconds(8);
    return t.Object("Rig").transform().position().z - from;
  };
  EXPECT_LT(stoppingDistance(true), 0.75f * stoppingDistance(false));
}

}  // namespace
}  // namespace vehicle_tests
