/*
 * Switches the barrier's animator on when a collider tagged Player enters the trigger; a later
 * entry only asks for the same state again.
 */
#include "objectives/HurdleUnlock.h"

#include "objectives/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/core/Schema.h"

namespace game {

void HurdleUnlock::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(tags::Player)) hurdleAnim->SetEnabled(true);
}

void HurdleUnlock::Describe(engine::Schema<HurdleUnlock>& s) { s.Field("hurdleAnim", &HurdleUnlock::hurdleAnim); }

TRUCK_REGISTER(HurdleUnlock)

}  // namespace game
