#pragma once
// A truck seen from above: one body on two axles, driven through the driving
// inputs of MobileControls (gas, brake, steering and the selected gear).
//
// Per fixed step it works out, in this order:
//   steering  the front wheels turn towards input x lock. The lock shrinks with
//             speed: at most `maxSteerAngle`, and no more than keeps a steady
//             turn within `steerLimitAccel` of sideways acceleration (lock =
//             atan(a L / v^2)), as a driver eases off the wheel on a fast road
//             and as power steering does for them. The wheels turn at
//             `steerRate` standing and nearly as fast at parking pace, then
//             more slowly as the truck goes faster (half that rate at
//             `steerEaseSpeed`, a fifth at twice that: the rate over 1 + (v /
//             steerEaseSpeed)^2), so that the wheel answers at once in a yard
//             while a key held for a moment on the road asks for a small
//             correction, not a swerve; and they come back towards the centre
//             at `centreRate` at least, as a truck's front wheels straighten
//             themselves when the driver lets go;
//   drive     gas pushes with `engineForce` in the gear's direction, fading out
//             over the last tenth below the gear's top speed (`topSpeed`, and
//             `reverseTopSpeed` while reverse is selected: gas then drives
//             backwards);
//   brakes    `brakeForce` x brake, engine braking while the gas pedal is
//             released (`engineBraking` m/s^2 of the mass of the rig, a trailer
//             hitched under this object included: a truck lifted off rolls on
//             and slows over a few seconds, so a driver can let it roll
//             through a turn, and the brake is what stops it), rolling resistance
//             (`rollingResistance` x weight) and air drag (1/2 rho `dragArea`
//             v^2) all hold against the motion and never push the truck
//             backwards once it stands;
//   grip      each axle holds the truck against sliding sideways (TyreGrip.h:
//             a per-axle constraint capped by `grip` x the weight on that axle;
//             a trailer hitched under this object adds the weight on its kingpin
//             to the rear axle).
//
// A kinematic body (a pickup, a finish or a hitch holding the truck on purpose)
// gets no forces: the truck stands where it is put, and the wheels stop.
//
// Axles are given by their distance along the truck's own z axis from its
// origin (`frontAxle` ahead, `rearAxle` behind); the weight on each follows from
// where the centre of mass lies between them.
//
// For the renderer: steerAngle() (degrees, positive to the right) for the
// wheels of the front axle, wheelSpin() (degrees rolled) for all of them; see
// WheelPose.h for the per-wheel look-up.

#include "platform/engine/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/vehicle/MobileControls.h"

namespace engine {

class Rigidbody;

class TruckController : public Behaviour {
  TRUCK_COMPONENT(TruckController)
 public:
  float engineForce = 30000;      // N
  float topSpeed = 22;            // m/s, forward gear
  float reverseTopSpeed = 6;      // m/s
  float brakeForce = 70000;       // N at full brake
  float rollingResistance = 0.012f;  // of the weight
  float dragArea = 5;             // drag coefficient x frontal area, m^2
  float maxSteerAngle = 35;       // degrees of the front wheels at full lock
  float steerLimitAccel = 5;      // m/s^2 of sideways acceleration the lock allows at speed
  float steerRate = 150;          // degrees per second the wheels turn, standing
  float steerEaseSpeed = 9;       // m/s at which they turn at half that rate (0: never slower)
  float centreRate = 200;         // degrees per second, at least, back towards the centre
  float engineBraking = 0.7f;     // m/s^2 of slowing, from the engine, with the gas released
  float frontAxle = 2;            // m ahead of the origin
  float rearAxle = -2;            // m behind the origin (negative)
  float grip = 0.9f;              // tyre friction coefficient
  float wheelRadius = 0.5f;       // m

  void Awake() override;
  void FixedUpdate() override;

  Rigidbody* body() const;
  // Speed along the truck's own forward axis, m/s (negative while rolling backwards).
  float forwardSpeed() const;
  float steerAngle() const { return steerAngle_; }
  float wheelSpin() const { return wheelSpin_; }
  // The inputs as the truck took them in its last step (engine sound, brake lights).
  const DrivingInput& appliedInput() const { return applied_; }
  float wheelbase() const { return frontAxle - rearAxle; }
  // The front wheels' lock at `speed` m/s, degrees.
  float SteerLockAt(float speed) const;
  // Degrees per second the wheels turn away from the centre at `speed` m/s.
  float SteerRateAt(float speed) const;
  // Whether the settings describe a truck that can drive (axles in order, sizes
  // and speeds above zero); one that cannot stands still, with one log line.
  bool SettingsMakeSense() const;
  // Top speed of the gear, m/s.
  float TopSpeedIn(Gear gear) const { return gear == Gear::Reverse ? reverseTopSpeed : topSpeed; }

  static void Describe(Schema<TruckController>& s);

 private:
  void Steer(float input, float speed, float dt);
  void Drive(Rigidbody& body, const DrivingInput& in, Gear gear, float speed);
  void Resist(Rigidbody& body, const DrivingInput& in, float speed, float dt);
  void Grip(Rigidbody& body, float dt);
  float TrailerLoad() const;
  float TrailerMass() const;

  bool usable_ = true;
  float steerAngle_ = 0;
  float wheelSpin_ = 0;
  DrivingInput applied_;
};

}  // namespace engine
