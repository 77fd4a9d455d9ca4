#pragma once
// The wheels of a trailer: sideways grip at the trailer's axle, rolling
// resistance, and brakes that work with the tractor's.
//
// The trailer is a body of its own, hinged to its tractor (HingeJoint on the
// same object, connected to the tractor's body). Its axle holds it against
// sliding sideways like the tractor's axles do (TyreGrip.h), so it tracks
// behind when pulled, cuts the corner a little in a turn, and, pushed
// backwards, folds away ever further unless the driver steers against it: the
// jack-knife that makes reversing a trailer hard.
//
// An articulated truck is its tractor's object (Rigidbody, TruckController, tag
// "Player") with the trailer as a child object (Rigidbody, HingeJoint with
// connectedBody "..", TrailerAxle). Being a child, the trailer goes wherever the
// truck is put, shown or hidden with it, and a level that places or hides the
// truck by its tractor's object handles the whole rig.
//
// `axle` is the axle's distance along the trailer's own z axis (negative:
// behind its origin). The weight on the axle is the share that the hitch does
// not carry, from where the centre of mass lies between hitch and axle.

#include "platform/engine/Behaviour.h"

namespace engine {

class HingeJoint;
class Rigidbody;
class TruckController;

class TrailerAxle : public Behaviour {
  TRUCK_COMPONENT(TrailerAxle)
 public:
  float axle = -3;                   // m along the trailer's z axis
  float grip = 0.9f;                 // tyre friction coefficient
  float rollingResistance = 0.012f;  // of the weight
  float brakeForce = 60000;          // N at the tractor's full brake
  float wheelRadius = 0.5f;          // m

  void FixedUpdate() override;

  Rigidbody* body() const;
  HingeJoint* hitch() const;
  // The tractor that pulls this trailer now (hitched and in the world), or nullptr.
  TruckController* tractor() const;
  // Trailer heading minus tractor heading, degrees (0 while unhitched).
  float hitchAngle() const;
  // Distance from the hitch to the axle, m (0 without a hitch).
  float hitchToAxle() const;
  float wheelSpin() const { return wheelSpin_; }
  // Newtons of the trailer's weight that rest on the hitch (on the tractor's
  // fifth wheel, over its rear axle), while hitched.
  float hitchLoad() const;
  // Share of the trailer's weight on its own axle: all of it unhitched.
  float axleShare() const;
  // Speed along the trailer's own forward axis, m/s.
  float forwardSpeed() const;

  static void Describe(Schema<TrailerAxle>& s);

 private:
  float wheelSpin_ = 0;
};

}  // namespace engine
