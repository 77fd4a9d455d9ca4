/*
 * Keeps the held buttons, the analogue positions and one slot per other source, and folds them
 * into a single DrivingInput only when asked. The setters bound each analogue value as it comes
 * in, so the reading side can add and compare without checking again. input() starts from
 * touchInput() and then brings in the slots.
 */
#include "platform/vehicle/MobileControls.h"

#include <algorithm>

#include "platform/core/PictureChanges.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
// A NaN from a broken sensor reading must not reach the physics.
float Position(float v) { return v == v ? Clamp(v, -1, 1) : 0.0f; }
float Pedal(float v) { return v == v ? Clamp(v, 0, 1) : 0.0f; }
}  // namespace

MobileControls& MobileControls::Of(World& world) { return world.state<MobileControls>(); }

void MobileControls::SetMobileControlScheme(int scheme) {
  // Checked before the cast: a value outside the enum would match no case in touchInput().
  if (scheme < 0 || scheme > 3) return;
  scheme_ = static_cast<ControlScheme>(scheme);
  ++selections_;
}

void MobileControls::Press(DrivingButton button) { held_[Index(button)] = true; }
void MobileControls::Release(DrivingButton button) { held_[Index(button)] = false; }

void MobileControls::SetTilt(float position) { tilt_ = Position(position); }
// The wheel and the stick are drawn where they are turned (PictureChanges.h).
void MobileControls::SetWheel(float position) { Shows(wheel_, Position(position)); }
void MobileControls::SetJoystick(float position) { Shows(joystick_, Position(position)); }

// An unchanged position returns before the mark, so a finger held still does not report a changed
// picture.
void MobileControls::Shows(float& drawn, float position) {
  if (drawn == position) return;
  drawn = position;
  PictureChanges::Mark();
}

void MobileControls::ReleaseTouch() {
  held_.fill(false);
  Shows(wheel_, 0);
  Shows(joystick_, 0);
}

void MobileControls::ReleaseSteeringButtons() {
  held_[Index(DrivingButton::Left)] = false;
  held_[Index(DrivingButton::Right)] = false;
}

DrivingInput MobileControls::touchInput() const {
  DrivingInput in;
  in.gas = held(DrivingButton::Gas) ? 1.0f : 0.0f;
  in.brake = held(DrivingButton::Brake) ? 1.0f : 0.0f;
  // Left and right held together cancel out: 1 - 1 = 0.
  float buttons = (held(DrivingButton::Right) ? 1.0f : 0.0f) - (held(DrivingButton::Left) ? 1.0f : 0.0f);
  float scheme = 0;
  switch (scheme_) {
    case ControlScheme::TouchButtons: break;
    case ControlScheme::Tilt: scheme = tilt_; break;
    case ControlScheme::SteeringWheel: scheme = wheel_; break;
    case ControlScheme::Joystick: scheme = joystick_; break;
  }
  in.steer = Clamp(buttons + scheme, -1, 1);
  return in;
}

void MobileControls::SetSourceInput(InputSource source, DrivingInput input) {
  // The whole slot is replaced, so a field the source leaves at 0 releases that control.
  sources_[int(source)] = {Pedal(input.gas), Pedal(input.brake), Position(input.steer)};
}

DrivingInput MobileControls::input() const {
  DrivingInput in = touchInput();
  for (const DrivingInput& s : sources_) {
    in.gas = std::max(in.gas, s.gas);
    in.brake = std::max(in.brake, s.brake);
    in.steer += s.steer;
  }
  // Limited after the whole sum: touch 1, desktop 0.5 and autopilot -1 give 0.5, where limiting
  // after each addition would give 0.
  in.steer = Clamp(in.steer, -1, 1);
  return in;
}

}  // namespace engine
