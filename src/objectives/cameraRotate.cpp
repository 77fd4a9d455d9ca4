/*
 * Registers the component; at 60 frames per second its kRule gives 12 degrees per second.
 */
#include "objectives/cameraRotate.h"

#include "platform/scene/Schema.h"

namespace game {

TRUCK_REGISTER(cameraRotate)

}  // namespace game
