#pragma once
// The on-screen driving controls: the object that the session managers switch
// on and off (their `drivingButtons`, `controlbtns`).
//
// It shows the controls of the chosen scheme (MobileControls.h) and hides the
// others: one child object per scheme, set in the scene (`buttonsControls`,
// `tiltControls`, `wheelControls`, `joystickControls`; any may be left unset,
// and objects for all schemes, such as the pedals, simply stay outside them).
// The scene's buttons and dials are bound to its methods:
//
//   GasPress / GasRelease, BrakePress / BrakeRelease,
//   LeftPress / LeftRelease, RightPress / RightRelease   onPress / onRelease
//   Wheel(x), Joystick(x), Tilt(x)                        -1 (left) to 1 (right)
//   SelectScheme(n)                                       0 to 3, as the menu does
//
// `onGasPress` and `onGasRelease` call further methods with the gas pedal (the
// village manager follows the accelerator for its engine sound).
//
// Hiding the controls lets go of them: a panel that covers them while the gas
// is held must not leave the truck driving on. A scheme change lets go of the
// steering controls that go off screen with it.
//
// The on-screen steering shows how the truck steers, whatever steers it (keys,
// a gamepad's stick, the tilt, the autopilot, a finger): shownSteering() is the
// player's truck's front wheels as a share of the lock they may take at its
// speed, -1 (full left) to 1 (full right), which the drawn wheel turns by; while
// a finger turns the wheel it is the wheel's own position, so the picture stays
// under the finger. `leftLooks` and `rightLooks` are objects shown while the
// steering goes that way (the lit edge of a steering button, an arrow of the
// tilt hint).

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/MethodBinding.h"
#include "platform/vehicle/MobileControls.h"

namespace engine {

class World;

class DrivingControls : public Behaviour {
  TRUCK_COMPONENT(DrivingControls)
 public:
  Ref<GameObject> buttonsControls;
  Ref<GameObject> tiltControls;
  Ref<GameObject> wheelControls;
  Ref<GameObject> joystickControls;
  MethodBindings onGasPress;
  MethodBindings onGasRelease;
  std::vector<Ref<GameObject>> leftLooks;
  std::vector<Ref<GameObject>> rightLooks;

  // Steering shares beyond this show as steering to that side.
  static constexpr float kLitAbove = 0.1f;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void GasPress();
  void GasRelease();
  void BrakePress() { Press(DrivingButton::Brake); }
  void BrakeRelease() { Release(DrivingButton::Brake); }
  void LeftPress() { Press(DrivingButton::Left); }
  void LeftRelease() { Release(DrivingButton::Left); }
  void RightPress() { Press(DrivingButton::Right); }
  void RightRelease() { Release(DrivingButton::Right); }
  void Press(DrivingButton button) { MobileControls::Of(world()).Press(button); }
  void Release(DrivingButton button) { MobileControls::Of(world()).Release(button); }
  void Wheel(float position) { MobileControls::Of(world()).SetWheel(position); }
  void Joystick(float position) { MobileControls::Of(world()).SetJoystick(position); }
  void Tilt(float position) { MobileControls::Of(world()).SetTilt(position); }
  void SelectScheme(int scheme);
  float shownSteering() const { return shownSteering_; }

  static void Describe(Schema<DrivingControls>& s);

 private:
  void ShowScheme();
  void ShowSteering();
  float SteeringNow();
  Ref<GameObject> ObjectOf(ControlScheme scheme) const;

  bool shown_ = false;
  ControlScheme shownScheme_ = ControlScheme::TouchButtons;
  float shownSteering_ = 0;
};

// Driving controls of `world` that a player could touch now: active and enabled.
DrivingControls* LiveDrivingControls(World& world);
// Whether `world` has driving controls at all, on screen or not.
bool HasDrivingControls(World& world);

}  // namespace engine
