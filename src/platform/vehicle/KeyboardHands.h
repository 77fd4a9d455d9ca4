#pragma once
// A person driving on keys, as the autopilot's hands when it is to drive the
// way a keyboard player does (Autopilot::Hands::Keyboard). Every control is a
// key, down or up, and what the person presses reaches the truck a reaction
// time (0.3 s) later. Handling that such a driver can take through every level
// is handling a player on keys can take through them too.
//
// Each fixed step the hands are given what the driver wants (the autopilot's
// analogue wish: a share of gas, of brake, of steering lock) and look at the
// truck as it is, and decide which keys are down:
//
//   steering  the key towards the wanted lock while the front wheels are short
//             of it by more than `kSteerSlack` of the lock, judged where the
//             wheels will be once the press takes effect (the person knows
//             which keys their fingers have been holding), and no key
//             otherwise: the wheels straighten themselves, and the next press
//             brings them back;
//   brake     down while the wish brakes by `kBrakeAbove` or more;
//   gas       down while the wish asks for `kGasAbove` of gas or more and no
//             brake; with it up the engine holds the truck back.
//
// The keys decided now come out `kReactionSeconds` later; until the first
// decision has come through, nothing is pressed.

#include <deque>

#include "platform/vehicle/MobileControls.h"

namespace engine {

class TruckController;

class KeyboardHands {
 public:
  static constexpr float kReactionSeconds = 0.3f;
  static constexpr float kSteerSlack = 0.05f;
  static constexpr float kGasAbove = 0.25f;
  static constexpr float kBrakeAbove = 0.15f;

  // The keys that reach the truck in this step of `dt` seconds, given the wish
  // now (decided now, they come out a reaction time later).
  DrivingInput Press(DrivingInput wish, const TruckController* truck, float dt);
  // The keys for `wish` with the front wheels at `wheelsSoon` of their lock
  // (-1 to 1) when the press takes effect.
  static DrivingInput Keys(DrivingInput wish, float wheelsSoon);
  // The wheels' share of lock one step of `dt` after `share` under `key`.
  static float WheelsAfter(float share, float key, const TruckController& truck, float dt);
  // Hands off every key, and nothing on the way.
  void Reset();

 private:
  struct Decision {
    double at;
    DrivingInput keys;
  };
  std::deque<Decision> decided_;
  DrivingInput pressed_;
  double clock_ = 0;
};

}  // namespace engine
