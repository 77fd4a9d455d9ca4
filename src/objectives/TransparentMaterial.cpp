/*
 * Trigger handler that shows one object and hides another, both bound by name in Describe.
 */
#include "objectives/TransparentMaterial.h"

#include "objectives/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/core/Schema.h"

namespace game {

void TransparentMaterial::OnTriggerEnter(engine::Collider& other) {
  // Other bodies entering the trigger, such as parked cars, leave the scenery as it is.
  if (!other.gameObject().CompareTag(tags::Player)) return;
  TransObject->SetActive(true);
  ActualObject->SetActive(false);
}

void TransparentMaterial::Describe(engine::Schema<TransparentMaterial>& s) {
  s.Field("TransObject", &TransparentMaterial::TransObject).Field("ActualObject", &TransparentMaterial::ActualObject);
}

TRUCK_REGISTER(TransparentMaterial)

}  // namespace game
