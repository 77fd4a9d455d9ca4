/*
 * Drives the truck by putting forces on its Rigidbody, one fixed step at a time. FixedUpdate takes
 * the combined input and the gear from MobileControls, then steers, drives, resists and grips in
 * that order. Steer comes before Grip because the front tyres' sideways direction is built from
 * the new steering angle. The input used is kept in applied_, and the trailers hitched to this
 * truck add to its engine braking and rear grip.
 */
#include "platform/vehicle/TruckController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/Resistance.h"
#include "platform/vehicle/TrailerAxle.h"
#include "platform/vehicle/TyreGrip.h"

namespace engine {

namespace {

// Below this speed the lock is full whatever the sideways limit says.
constexpr float kFullLockSpeed = 0.5f;
// Gas fades out over this share of the top speed below it.
constexpr float kTopSpeedFade = 0.1f;

// The min and max land exactly on the target when the step is longer than the gap. The step must
// not be negative, which SettingsMakeSense ensures for the steering rates.
float MoveTowards(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

}  // namespace

Rigidbody* TruckController::body() const { return gameObject().GetComponent<Rigidbody>(); }

float TruckController::forwardSpeed() const {
  Rigidbody* b = body();
  return b ? Dot(b->velocity(), transform().forward()) : 0.0f;
}

float TruckController::SteerLockAt(float speed) const {
  float v = std::fabs(speed);
  // This also keeps v * v away from zero in the division below.
  if (v < kFullLockSpeed) return maxSteerAngle;
  // The angle at which the turn takes steerLimitAccel of sideways acceleration, from tan(angle) =
  // accel * wheelbase / v². With 4 m/s², a 4 m wheelbase and 8 m/s, atan(16 / 64) is about 14
  // degrees.
  float limited = std::atan(steerLimitAccel * wheelbase() / (v * v)) * kRadToDeg;
  return std::min(maxSteerAngle, limited);
}

float TruckController::SteerRateAt(float speed) const {
  if (steerEaseSpeed <= 0) return steerRate;
  float relative = speed / steerEaseSpeed;
  // At steerEaseSpeed the rate is half, at twice that speed a fifth. Squaring makes reversing ease
  // the same way.
  return steerRate / (1 + relative * relative);
}

bool TruckController::SettingsMakeSense() const {
  // Refuses zero for what later steps divide by: the wheelbase in Grip, the radius in the wheel
  // spin, the top speeds in Drive. A NaN in a checked setting fails too, since comparing with it
  // is false.
  return wheelbase() > 0.1f && wheelRadius > 0.01f && topSpeed > 0 && reverseTopSpeed > 0 && maxSteerAngle >= 0 &&
         maxSteerAngle < 89 && steerRate >= 0 && centreRate >= 0 && steerEaseSpeed >= 0 && grip >= 0 &&
         engineForce >= 0 && brakeForce >= 0 && engineBraking >= 0;
}

void TruckController::Awake() {
  usable_ = SettingsMakeSense();
  if (!usable_)
    Log("TruckController on \"" + gameObject().name() +
        "\": the settings do not describe a truck (frontAxle must lie ahead of rearAxle; radius, speeds, "
        "forces and grip above zero; lock below 89 degrees); it stays where it is");
}

void TruckController::FixedUpdate() {
  Rigidbody* b = body();
  if (!usable_ || !b || b->isKinematic() || !b->isActiveAndEnabled()) {
    // A truck that is not driven must not go on holding the input of its last driven step.
    applied_ = {};
    return;
  }
  const MobileControls& controls = MobileControls::Of(world());
  applied_ = controls.input();
  float dt = time().deltaTime();
  float speed = forwardSpeed();
  Steer(applied_.steer, speed, dt);
  Drive(*b, applied_, controls.gear(), speed);
  Resist(*b, applied_, speed, dt);
  Grip(*b, dt);
  wheelSpin_ = std::fmod(wheelSpin_ + speed / wheelRadius * kRadToDeg * dt, 360.0f);
}

void TruckController::Steer(float input, float speed, float dt) {
  float lock = SteerLockAt(speed);
  float wanted = input * lock;
  float rate = SteerRateAt(speed);
  // Letting go, or steering back the other way: the wheels straighten up.
  bool towardsCentre = std::fabs(wanted) < std::fabs(steerAngle_) || wanted * steerAngle_ < 0;
  // Taking the larger rate means straightening up is never slower than steering out.
  if (towardsCentre) rate = std::max(rate, centreRate);
  steerAngle_ = MoveTowards(steerAngle_, wanted, rate * dt);
  // The lock is a limit, not a target: past it at once when the truck speeds up.
  steerAngle_ = std::clamp(steerAngle_, -lock, lock);
}

void TruckController::Drive(Rigidbody& b, const DrivingInput& in, Gear gear, float speed) {
  if (in.gas <= 0) return;
  float direction = gear == Gear::Reverse ? -1.0f : 1.0f;
  float top = TopSpeedIn(gear);
  float ahead = speed * direction;  // speed in the gear's direction
  // With a top speed of 20 m/s the force is full up to 18, half at 19 and gone at 20. Rolling
  // against the gear makes `ahead` negative, which leaves the force full.
  float fade = std::clamp((top - ahead) / (kTopSpeedFade * top), 0.0f, 1.0f);
  b.AddForce(transform().forward() * (direction * in.gas * engineForce * fade));
}

void TruckController::Resist(Rigidbody& b, const DrivingInput& in, float speed, float dt) {
  // The engine holds back the whole rig, a trailer too, through the tractor's wheels.
  float engine = in.gas <= 0 ? engineBraking * (b.mass + TrailerMass()) : 0.0f;
  // Only the tractor's own mass counts for rolling here, because TrailerAxle applies the
  // trailer's. The forces are summed into one call so that the limit in ApplyResistance covers
  // their total; separate calls, each limited alone, could together push the truck backwards.
  float force = in.brake * brakeForce + engine + RollingAndDrag(b.mass, rollingResistance, dragArea, speed);
  ApplyResistance(b, transform().forward(), speed, force, dt);
}

void TruckController::Grip(Rigidbody& b, float dt) {
  Transform& t = transform();
  // Where the weight sits between the axles decides what each can hold.
  float centre = t.InverseTransformPoint(b.worldCenterOfMass()).z;
  // With axles at 2 and -2 and the centre of mass at 0.5, the front carries 2.5 / 4 = 0.625. The
  // bounds leave each axle at least a twentieth of the weight.
  float frontShare = std::clamp((centre - rearAxle) / wheelbase(), 0.05f, 0.95f);
  float weight = b.mass * kGravity;
  // Only the front axle's sideways direction turns with the steering; the rear one uses the
  // body's.
  Quat frontWheels = t.rotation() * Quat::Yaw(steerAngle_);
  std::array<AxleContact, 2> axles{{
      {t.TransformPoint({0, 0, frontAxle}), frontWheels.Rotate({1, 0, 0}), grip * weight * frontShare},
      {t.TransformPoint({0, 0, rearAxle}), t.right(), grip * (weight * (1 - frontShare) + TrailerLoad())},
  }};
  ApplyTyreGrip(b, axles, dt);
}

// Asking each trailer for its tractor leaves out a child that is unhitched or hitched to another
// truck.
float TruckController::TrailerMass() const {
  float mass = 0;
  for (GameObject* child : gameObject().children())
    if (auto* trailer = child->GetComponent<TrailerAxle>(); trailer && trailer->tractor() == this)
      if (Rigidbody* body = trailer->body()) mass += body->mass;
  return mass;
}

// A semi-trailer rests on the fifth wheel over the rear axle: its weight there
// is grip for the rear tyres, which hold the trailer's nose in a turn.
float TruckController::TrailerLoad() const {
  float load = 0;
  for (GameObject* child : gameObject().children())
    if (auto* trailer = child->GetComponent<TrailerAxle>(); trailer && trailer->tractor() == this)
      load += trailer->hitchLoad();
  return load;
}

void TruckController::Describe(Schema<TruckController>& s) {
  s.Field("engineForce", &TruckController::engineForce)
      .Field("topSpeed", &TruckController::topSpeed)
      .Field("reverseTopSpeed", &TruckController::reverseTopSpeed)
      .Field("brakeForce", &TruckController::brakeForce)
      .Field("rollingResistance", &TruckController::rollingResistance)
      .Field("dragArea", &TruckController::dragArea)
      .Field("maxSteerAngle", &TruckController::maxSteerAngle)
      .Field("steerLimitAccel", &TruckController::steerLimitAccel)
      .Field("steerRate", &TruckController::steerRate)
      .Field("steerEaseSpeed", &TruckController::steerEaseSpeed)
      .Field("centreRate", &TruckController::centreRate)
      .Field("engineBraking", &TruckController::engineBraking)
      .Field("frontAxle", &TruckController::frontAxle)
      .Field("rearAxle", &TruckController::rearAxle)
      .Field("grip", &TruckController::grip)
      .Field("wheelRadius", &TruckController::wheelRadius);
}

TRUCK_REGISTER(TruckController)

}  // namespace engine
