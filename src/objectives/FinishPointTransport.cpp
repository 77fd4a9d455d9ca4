/*
 * Ends a driving level once a collider tagged Player enters the trigger: the handler freezes the
 * truck, shows the fireworks and schedules Finishlevel, which raises dropBool among the driving
 * mode's flags.
 */
#include "objectives/FinishPointTransport.h"

#include "objectives/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"
#include "progress/SessionFlags.h"

namespace game {

void FinishPointTransport::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::Player)) return;
  engine::Ref<engine::BoxCollider> ownCollider = gameObject().GetComponent<engine::BoxCollider>();
  ownCollider->SetEnabled(false);
  // The body is looked up on the object that carries the entering collider, so it must sit there.
  engine::Ref<engine::Rigidbody> truck = other.gameObject().GetComponent<engine::Rigidbody>();
  truck->SetKinematic(true);
  Fireworks->SetActive(true);
  Schedule(&FinishPointTransport::Finishlevel, kFinishDelay);
}

void FinishPointTransport::Finishlevel() { SessionFlags::Of(world()).drivingMode.dropBool = true; }

void FinishPointTransport::Describe(engine::Schema<FinishPointTransport>& s) {
  s.Field("Fireworks", &FinishPointTransport::Fireworks);
}

TRUCK_REGISTER(FinishPointTransport)

}  // namespace game
