/*
 * Measures a crash as the velocity lost between the start of a physics step and the touch.
 * FixedUpdate stores the velocity, OnCollisionEnter compares it with the body's present one, and
 * Report passes the strength up the parents to the topmost sensor, which records it and plays the
 * sound.
 */
#include "platform/vehicle/CrashSensor.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"

namespace engine {

namespace {

// The object at the top of `o`'s chain of bodies: the tractor of a trailer.
const GameObject& RigOf(const GameObject& o) {
  const GameObject* top = &o;
  // The climb goes on past parents without a body; an object with no body above it is its own top.
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<Rigidbody>()) top = p;
  return *top;
}

}  // namespace

void CrashSensor::FixedUpdate() {
  if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) velocityBefore_ = body->velocity();
}

bool CrashSensor::PartOfTheRig(const GameObject& other) const {
  return &RigOf(other) == &RigOf(gameObject());
}

void CrashSensor::OnCollisionEnter(Collision& collision) {
  Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  if (!body || body->isKinematic() || !collision.gameObject || PartOfTheRig(*collision.gameObject)) return;
  // The length of the difference counts a change of direction too, not just a drop in speed.
  float lost = (velocityBefore_ - body->velocity()).Length();
  if (lost < minImpact) return;
  float span = std::max(0.01f, fullImpact - minImpact);
  // With the default limits, a loss of 4.6 m/s gives (4.6 - 1.2) / 6.8 = 0.5.
  Report(std::clamp((lost - minImpact) / span, 0.0f, 1.0f));
}

void CrashSensor::Report(float strength) {
  // A trailer's crash is the truck's.
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (CrashSensor* above = p->GetComponent<CrashSensor>()) {
      above->Report(strength);
      return;
    }
  // Two knocks in one moment are one crash, as hard as the harder.
  bool sameMoment = crashes_ > 0 && secondsSince() < 0.1;
  strength_ = sameMoment ? std::max(strength_, strength) : strength;
  // The time moves on with each knock, so the 0.1 s window runs from the latest one.
  at_ = time().realtimeSinceStartup();
  ++crashes_;
  if (sound) {
    sound->volume = 0.45f + 0.55f * strength_;
    sound->Play();
  }
}

double CrashSensor::secondsSince() const { return time().realtimeSinceStartup() - at_; }

void CrashSensor::Describe(Schema<CrashSensor>& s) {
  s.Field("sound", &CrashSensor::sound)
      .Field("minImpact", &CrashSensor::minImpact)
      .Field("fullImpact", &CrashSensor::fullImpact);
}

TRUCK_REGISTER(CrashSensor)

}  // namespace engine
