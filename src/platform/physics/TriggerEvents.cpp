/*
 * Filters trigger enter and exit events by the other collider's tag and passes those that count to
 * the bound methods.
 */
#include "platform/physics/TriggerEvents.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/core/Schema.h"

namespace engine {

// An empty tag ends the test at once, so CompareTag is not asked about an empty one.
bool TriggerEvents::Counts(const Collider& other) const { return tag.empty() || other.gameObject().CompareTag(tag); }

void TriggerEvents::OnTriggerEnter(Collider& other) {
  if (Counts(other)) onEnter.InvokeAll();
}

void TriggerEvents::OnTriggerExit(Collider& other) {
  if (Counts(other)) onExit.InvokeAll();
}

void TriggerEvents::Describe(Schema<TriggerEvents>& s) {
  s.Field("tag", &TriggerEvents::tag).Field("onEnter", &TriggerEvents::onEnter).Field("onExit", &TriggerEvents::onExit);
}

TRUCK_REGISTER(TriggerEvents)

}  // namespace engine
