// The keyboard driver's hands: keys only (every control down or up), what is
// decided reaching the truck 0.3 s later, and steering by taps that keep the
// front wheels about the wanted lock.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VehicleFixtures.h"
#include "platform/vehicle/KeyboardHands.h"

namespace vehicle_tests {
namespace {

using engine::DrivingInput;
using engine::KeyboardHands;

constexpr float kStep = 0.02f;

TEST(KeyboardHands, PressKeysOnlyAndAReactionTimeAfterDeciding) {
  KeyboardHands hands;
  const int reaction = int(std::lround(KeyboardHands::kReactionSeconds / kStep));
  std::vector<DrivingInput> out;
  // Half a press of gas, then a light brake, then nothing: as keys, late.
  for (int step = 0; step < 60; ++step) {
    DrivingInput wish = step < 20 ? DrivingInput{0.5f, 0, 0} : step < 40 ? DrivingInput{0, 0.4f, 0} : DrivingInput{};
    out.push_back(hands.Press(wish, nullptr, kStep));
  }
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE(step);
    int decided = step - reaction;  // the step whose decision comes out now
    float gas = decided >= 0 && decided < 20 ? 1.0f : 0.0f;
    float brake = decided >= 20 && decided < 40 ? 1.0f : 0.0f;
    EXPECT_EQ(out[size_t(step)], (DrivingInput{gas, brake, 0}));
  }
  // Too little to press a key for: nothing.
  EXPECT_EQ(KeyboardHands::Keys({0.1f, 0.05f, 0.02f}, 0), DrivingInput{});
  // The brake wins over the gas, as a foot can press only one.
  EXPECT_EQ(KeyboardHands::Keys({1, 1, 0}, 0), (DrivingInput{0, 1, 0}));
  hands.Reset();
  EXPECT_EQ(hands.Press({1, 0, 1}, nullptr, kStep), DrivingInput{}) << "nothing on the way after a reset";
}

// Asked for half the lock, the hands tap the key: the wheels stay about half
// the lock, never at full lock, and the key is not simply held.
TEST(KeyboardHands, SteerByTapsThatHoldTheWheelsAboutTheWantedLock) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("truck1.json")));
  auto& truck = t.Get<engine::TruckController>("Truck");
  KeyboardHands hands;
  float sum = 0, widest = 0;
  int samples = 0, presses = 0;
  float last = 0;
  for (int step = 0; step < 300; ++step) {
    DrivingInput keys = hands.Press({0, 0, 0.5f}, &truck, kStep);
    EXPECT_TRUE(keys.steer == 0 || keys.steer == 1) << keys.steer;
    presses += keys.steer == 1 && last == 0;
    last = keys.steer;
    Controls(t).SetSourceInput(engine::InputSource::Desktop, keys);
    t.world->StepFrame(kStep);
    if (step < 100) continue;
    float share = truck.steerAngle() / truck.maxSteerAngle;
    sum += share;
    widest = std::max(widest, share);
    ++samples;
  }
  EXPECT_NEAR(sum / samples, 0.5f, 0.12f);
  EXPECT_LT(widest, 0.8f);
  EXPECT_GE(presses, 3) << "taps, not one long press";
}

}  // namespace
}  // namespace vehicle_tests
