/*
 * Shows the on-screen controls of the chosen scheme and passes touches on to the world's
 * MobileControls. Each update compares the scheme with the one last shown and swaps the scheme
 * objects on a change, then works out the steering share that lights the left or right looks.
 * Disabling the component lets go of the touch input.
 */
#include "platform/vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/TruckController.h"

namespace engine {

void DrivingControls::OnEnable() {
  // Forgetting what was shown makes ShowScheme set each scheme object again, even if the scheme is
  // unchanged.
  shown_ = false;
  ShowScheme();
  ShowSteering();
}

// The scheme may change anywhere (menu, village buttons, another control): the
// controls follow it.
void DrivingControls::Update() {
  ShowScheme();
  ShowSteering();
}

float DrivingControls::SteeringNow() {
  MobileControls& controls = MobileControls::Of(world());
  // A wheel at exactly 0 falls through to the truck's own steering, so the drawn wheel can still
  // follow keys or the autopilot.
  if (controls.scheme() == ControlScheme::SteeringWheel && controls.wheel() != 0) return controls.wheel();
  const TruckController* truck = PlayerTruck(world());
  if (!truck) return controls.input().steer;
  float lock = truck->SteerLockAt(truck->forwardSpeed());
  // The lock is the one for the present speed: at a lock of 20 degrees, an angle of -10 gives
  // -0.5. A lock of 0 gives 0 instead of a division by zero.
  return lock > 0 ? std::clamp(truck->steerAngle() / lock, -1.0f, 1.0f) : 0.0f;
}

void DrivingControls::ShowSteering() {
  shownSteering_ = SteeringNow();
  // Shares from -0.1 to 0.1 light neither side, so small corrections don't make the looks flicker.
  for (Ref<GameObject>& o : leftLooks)
    if (o) o->SetActive(shownSteering_ < -kLitAbove);
  for (Ref<GameObject>& o : rightLooks)
    if (o) o->SetActive(shownSteering_ > kLitAbove);
}

void DrivingControls::OnDisable() { MobileControls::Of(world()).ReleaseTouch(); }

void DrivingControls::GasPress() {
  // The pedal is pressed before the bound methods run, so they find the gas already down;
  // GasRelease keeps the same order.
  Press(DrivingButton::Gas);
  onGasPress.InvokeAll();
}

void DrivingControls::GasRelease() {
  Release(DrivingButton::Gas);
  onGasRelease.InvokeAll();
}

void DrivingControls::SelectScheme(int scheme) {
  MobileControls::Of(world()).SetMobileControlScheme(scheme);
  // Showing the scheme here spares a wait for the next update. ShowScheme reads the scheme back
  // from MobileControls, so the screen follows what is stored there, not the number passed in.
  ShowScheme();
}

Ref<GameObject> DrivingControls::ObjectOf(ControlScheme scheme) const {
  switch (scheme) {
    case ControlScheme::TouchButtons: return buttonsControls;
    case ControlScheme::Tilt: return tiltControls;
    case ControlScheme::SteeringWheel: return wheelControls;
    case ControlScheme::Joystick: return joystickControls;
  }
  return nullptr;
}

void DrivingControls::ShowScheme() {
  MobileControls& controls = MobileControls::Of(world());
  ControlScheme scheme = controls.scheme();
  // Past this point the scheme has changed or nothing has been shown since enabling; only a change
  // lets go of the steering. The pedals aren't touched, so held gas carries over.
  if (shown_ && scheme == shownScheme_) return;
  if (shown_) {
    // The old scheme's steering goes off screen; no finger can hold it now.
    controls.ReleaseSteeringButtons();
    controls.SetWheel(0);
    controls.SetJoystick(0);
  }
  // Each scheme needs an object of its own: one shared by two schemes would take the state set by
  // the later of them in this list.
  for (ControlScheme s : {ControlScheme::TouchButtons, ControlScheme::Tilt, ControlScheme::SteeringWheel,
                          ControlScheme::Joystick})
    if (Ref<GameObject> o = ObjectOf(s)) o->SetActive(s == scheme);
  shown_ = true;
  shownScheme_ = scheme;
}

DrivingControls* LiveDrivingControls(World& world) {
  // This can be nullptr while HasDrivingControls is true, when the controls exist but are switched
  // off.
  return world.FindFirst<DrivingControls>([](const DrivingControls& c) { return c.isActiveAndEnabled(); });
}

bool HasDrivingControls(World& world) { return world.FindFirst<DrivingControls>() != nullptr; }

void DrivingControls::Describe(Schema<DrivingControls>& s) {
  // The names in quotes are what fields and methods are registered under, so renaming one here
  // breaks whatever refers to it by name.
  s.Field("buttonsControls", &DrivingControls::buttonsControls)
      .Field("tiltControls", &DrivingControls::tiltControls)
      .Field("wheelControls", &DrivingControls::wheelControls)
      .Field("joystickControls", &DrivingControls::joystickControls)
      .Field("onGasPress", &DrivingControls::onGasPress)
      .Field("onGasRelease", &DrivingControls::onGasRelease)
      .Field("leftLooks", &DrivingControls::leftLooks)
      .Field("rightLooks", &DrivingControls::rightLooks)
      .Method("GasPress", &DrivingControls::GasPress)
      .Method("GasRelease", &DrivingControls::GasRelease)
      .Method("BrakePress", &DrivingControls::BrakePress)
      .Method("BrakeRelease", &DrivingControls::BrakeRelease)
      .Method("LeftPress", &DrivingControls::LeftPress)
      .Method("LeftRelease", &DrivingControls::LeftRelease)
      .Method("RightPress", &DrivingControls::RightPress)
      .Method("RightRelease", &DrivingControls::RightRelease)
      .Method("Wheel", &DrivingControls::Wheel)
      .Method("Joystick", &DrivingControls::Joystick)
      .Method("Tilt", &DrivingControls::Tilt)
      .Method("SelectScheme", &DrivingControls::SelectScheme);
}

TRUCK_REGISTER(DrivingControls)

}  // namespace engine
