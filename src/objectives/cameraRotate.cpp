/*
 * Registers the component; its turning is inherited from SceneryTurner.
 */
#include "objectives/cameraRotate.h"

#include "platform/core/Schema.h"

namespace game {

TRUCK_REGISTER(cameraRotate)

}  // namespace game
