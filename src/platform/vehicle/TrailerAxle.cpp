/*
 * Works out the forces at a trailer's own wheels in each fixed step: brakes and rolling resistance
 * along its heading, then sideways grip at the axle. The hitch joint supplies both the tractor,
 * whose brake input is shared, and the geometry that splits the weight between hitch and axle.
 * TruckController uses the same split through hitchLoad(), so weight taken off this axle turns up
 * as grip on the tractor's rear one.
 */
#include "platform/vehicle/TrailerAxle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/Resistance.h"
#include "platform/vehicle/TruckController.h"
#include "platform/vehicle/TyreGrip.h"

namespace engine {

Rigidbody* TrailerAxle::body() const { return gameObject().GetComponent<Rigidbody>(); }
HingeJoint* TrailerAxle::hitch() const { return gameObject().GetComponent<HingeJoint>(); }

TruckController* TrailerAxle::tractor() const {
  HingeJoint* h = hitch();
  if (!h || !h->connected() || !h->connectedBody) return nullptr;
  return h->connectedBody->gameObject().GetComponent<TruckController>();
}

float TrailerAxle::hitchAngle() const {
  HingeJoint* h = hitch();
  return h && h->connected() ? h->angle() : 0.0f;
}

float TrailerAxle::hitchToAxle() const {
  HingeJoint* h = hitch();
  return h ? h->anchor.z - axle : 0.0f;
}

float TrailerAxle::axleShare() const {
  HingeJoint* h = hitch();
  Rigidbody* b = body();
  // Without a hitch the trailer stands on its axle alone (and on its landing legs).
  if (!h || !h->connected() || !b || hitchToAxle() <= 0.1f) return 1;
  float centre = transform().InverseTransformPoint(b->worldCenterOfMass()).z;
  // Lever rule: with the hitch at z 4, the axle at -3 and the centre of mass at -1, the axle
  // carries (4 + 1) / 7, about 0.71. The upper bound keeps hitchLoad() from going negative when
  // the mass lies behind the axle.
  return std::clamp((h->anchor.z - centre) / hitchToAxle(), 0.2f, 1.0f);
}

float TrailerAxle::hitchLoad() const {
  Rigidbody* b = body();
  return b ? b->mass * kGravity * (1 - axleShare()) : 0.0f;
}

float TrailerAxle::forwardSpeed() const {
  Rigidbody* b = body();
  return b ? Dot(b->velocity(), transform().forward()) : 0.0f;
}

void TrailerAxle::FixedUpdate() {
  Rigidbody* b = body();
  // The radius divides the wheel spin below, so zero or less skips the whole step.
  if (!b || b->isKinematic() || !b->isActiveAndEnabled() || wheelRadius <= 0) return;
  float dt = time().deltaTime();
  Transform& t = transform();
  float speed = forwardSpeed();
  TruckController* pulling = tractor();
  // Without a tractor the trailer rolls unbraked.
  float brake = pulling ? pulling->appliedInput().brake : 0.0f;
  ApplyResistance(*b, t.forward(), speed,
                  brake * brakeForce + RollingAndDrag(b->mass, rollingResistance, 0, speed), dt);
  std::array<AxleContact, 1> axles{{{t.TransformPoint({0, 0, axle}), t.right(), grip * b->mass * kGravity * axleShare()}}};
  ApplyTyreGrip(*b, axles, dt);
  // In degrees: 5 m/s on a 0.5 m wheel for 0.02 s adds 0.2 rad, about 11.5.
  wheelSpin_ = std::fmod(wheelSpin_ + speed / wheelRadius * kRadToDeg * dt, 360.0f);
}

void TrailerAxle::Describe(Schema<TrailerAxle>& s) {
  s.Field("axle", &TrailerAxle::axle)
      .Field("grip", &TrailerAxle::grip)
      .Field("rollingResistance", &TrailerAxle::rollingResistance)
      .Field("brakeForce", &TrailerAxle::brakeForce)
      .Field("wheelRadius", &TrailerAxle::wheelRadius);
}

TRUCK_REGISTER(TrailerAxle)

}  // namespace engine
