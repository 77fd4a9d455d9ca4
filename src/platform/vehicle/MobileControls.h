#pragma once
// The driving inputs of the vehicle package, one set per world (the run):
// MobileControls::Of(world).
// Every way of driving feeds it and every truck reads it:
//
//   touch controls  the on-screen driving controls (DrivingControls): the gas and
//                   brake pedals, and the steering of the chosen scheme;
//   other sources   whatever else drives: the desktop's keyboard, gamepad and mouse,
//                   the autopilot. Each writes its own slot (SetSourceInput) and
//                   clears it when it stops; nothing of the touch state is touched.
//
// The truck sees the combination (input()): the strongest pedal of all sources,
// and the sum of their steering, limited to full lock. So a desktop player may
// hold a key and touch the screen at once, and neither undoes the other.
//
// Control schemes (the scheme chosen holds for the run; the game does not store
// it, so a choice made in the menu holds in gameplay and back):
//
//   0  touch buttons: gas, brake, left, right
//   1  tilt of the device
//   2  on-screen steering wheel
//   3  on-screen joystick
//
// Pedals are the same two buttons in every scheme. Steering comes from the
// scheme's own control: the tilt, wheel and joystick positions only count while
// their scheme is chosen (a phone's tilt goes on reporting in every scheme). The
// left and right buttons count in every scheme: they are on screen only in
// scheme 0, so only a play script presses them in another, and it then steers
// the same way whatever the player chose.
//
// A new run starts with scheme 0, touch buttons: the scheme that every phone
// can use, and the one the menu picks on the very first run anyway.
//
// The selected gear lives here too, so the trucks read it; the on-screen gear
// control (GearControl) changes it and keeps the game's `reverse` flag.

#include <array>

namespace engine {

class World;

enum class ControlScheme { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

// What the screens call each scheme, on their buttons and where they say which
// one is chosen: one name per scheme, the same on every screen.
constexpr const char* SchemeName(ControlScheme scheme) {
  switch (scheme) {
    case ControlScheme::TouchButtons: return "BUTTONS";
    case ControlScheme::Tilt: return "TILT";
    case ControlScheme::SteeringWheel: return "WHEEL";
    case ControlScheme::Joystick: return "JOYSTICK";
  }
  return "BUTTONS";
}
enum class DrivingButton { Gas, Brake, Left, Right };
enum class Gear { Forward, Reverse };

// Pedals from 0 (off) to 1 (floored); steering from -1 (full left) to 1 (full right).
struct DrivingInput {
  float gas = 0;
  float brake = 0;
  float steer = 0;
  friend bool operator==(const DrivingInput&, const DrivingInput&) = default;
};

// The inputs besides the touch controls, each with a slot of its own.
enum class InputSource { Desktop, Autopilot };
inline constexpr int kInputSourceCount = 2;

class MobileControls {
 public:
  // The controls of `world`'s run.
  static MobileControls& Of(World& world);

  // Selects scheme 0 to 3; any other value is ignored.
  void SetMobileControlScheme(int scheme);
  ControlScheme scheme() const { return scheme_; }
  // How many times a scheme has been selected in this run (tests).
  int selections() const { return selections_; }

  // --- touch controls --------------------------------------------------------------
  void Press(DrivingButton button);
  void Release(DrivingButton button);
  bool held(DrivingButton button) const { return held_[Index(button)]; }
  // Positions of the analogue controls, -1 to 1 (clamped).
  void SetTilt(float position);
  void SetWheel(float position);
  void SetJoystick(float position);
  float tilt() const { return tilt_; }
  float wheel() const { return wheel_; }
  float joystick() const { return joystick_; }
  // Every button up, the wheel and the joystick back in the middle: the controls
  // went off screen, so no finger holds them any more. The device's tilt stays.
  void ReleaseTouch();
  // Only the steering buttons up (their scheme's controls went off screen).
  void ReleaseSteeringButtons();
  // What the touch controls ask for in the current scheme.
  DrivingInput touchInput() const;

  // --- other sources -------------------------------------------------------------------
  void SetSourceInput(InputSource source, DrivingInput input);
  void ClearSource(InputSource source) { SetSourceInput(source, {}); }
  DrivingInput sourceInput(InputSource source) const { return sources_[int(source)]; }

  // --- what the trucks read -------------------------------------------------------------
  DrivingInput input() const;
  Gear gear() const { return gear_; }
  // Changes the gear without the on-screen control; the game's `reverse` flag is
  // the gear control's to write, so prefer ShiftGear (GearControl.h).
  void SetGear(Gear gear) { gear_ = gear; }

 private:
  static void Shows(float& drawn, float position);
  static int Index(DrivingButton b) { return int(b); }

  ControlScheme scheme_ = ControlScheme::TouchButtons;
  int selections_ = 0;
  std::array<bool, 4> held_{};
  float tilt_ = 0, wheel_ = 0, joystick_ = 0;
  std::array<DrivingInput, kInputSourceCount> sources_{};
  Gear gear_ = Gear::Forward;
};

}  // namespace engine
