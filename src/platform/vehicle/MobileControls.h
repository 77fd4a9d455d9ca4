#pragma once
// The on-screen driving controls of the vehicle package, one instance for the
// whole process. The chosen control scheme holds for the run (the game does not
// store it): a choice made in the menu holds in gameplay and back.
//
//   0  touch buttons: gas, brake, left, right
//   1  tilt of the device
//   2  on-screen steering wheel
//   3  on-screen joystick

namespace engine {

enum class ControlScheme { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

class MobileControls {
 public:
  static MobileControls& Instance();

  // Selects scheme 0 to 3; any other value is ignored.
  void SetMobileControlScheme(int scheme);
  ControlScheme scheme() const { return scheme_; }
  // How many times a scheme has been selected in this run (tests).
  int selections() const { return selections_; }

  // Back to the package's start state (a fresh process), for tests.
  void Reset();

 private:
  ControlScheme scheme_ = ControlScheme::TouchButtons;
  int selections_ = 0;
};

}  // namespace engine
