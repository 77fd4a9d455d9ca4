#include "platform/vehicle/KeyboardHands.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/TruckController.h"

namespace engine {

namespace {

float Towards(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

DrivingInput KeyboardHands::Keys(DrivingInput wish, float wheelsSoon) {
  DrivingInput keys;
  keys.brake = wish.brake >= kBrakeAbove ? 1.0f : 0.0f;
  keys.gas = keys.brake == 0 && wish.gas >= kGasAbove ? 1.0f : 0.0f;
  float shortBy = std::clamp(wish.steer, -1.0f, 1.0f) - wheelsSoon;
  if (shortBy > kSteerSlack) keys.steer = 1;
  if (shortBy < -kSteerSlack) keys.steer = -1;
  return keys;
}

// One step of the front wheels (as a share of the lock) under a steering key,
// as the truck turns them: out at the steering rate, back at the centre rate.
float KeyboardHands::WheelsAfter(float share, float key, const TruckController& truck, float dt) {
  float speed = truck.forwardSpeed();
  float lock = std::max(1.0f, truck.SteerLockAt(speed));
  bool towardsCentre = std::fabs(key) < std::fabs(share) || key * share < 0;
  float rate = towardsCentre ? std::max(truck.SteerRateAt(speed), truck.centreRate) : truck.SteerRateAt(speed);
  return Towards(share, key, rate / lock * dt);
}

DrivingInput KeyboardHands::Press(DrivingInput wish, const TruckController* truck, float dt) {
  clock_ += dt;
  // The person knows what their fingers have been doing: the wheels will go on
  // with the keys already pressed until this press comes through.
  float soon = 0;
  if (truck) {
    soon = truck->steerAngle() / std::max(1.0f, truck->SteerLockAt(truck->forwardSpeed()));
    for (const Decision& d : decided_) soon = WheelsAfter(soon, d.keys.steer, *truck, dt);
  }
  decided_.push_back({clock_, Keys(wish, soon)});
  // What was decided a reaction time ago reaches the keys now.
  while (!decided_.empty() && decided_.front().at <= clock_ - kReactionSeconds + 1e-6) {
    pressed_ = decided_.front().keys;
    decided_.pop_front();
  }
  return pressed_;
}

void KeyboardHands::Reset() {
  decided_.clear();
  pressed_ = {};
}

}  // namespace engine
