/*
 * Activates the referenced object in Awake and exposes that reference to the schema by name.
 */
#include "objectives/enviromentON.h"

#include "platform/core/Schema.h"

namespace game {

void enviromentON::Awake() { Environment->SetActive(true); }

void enviromentON::Describe(engine::Schema<enviromentON>& s) { s.Field("Environment", &enviromentON::Environment); }

TRUCK_REGISTER(enviromentON)

}  // namespace game
