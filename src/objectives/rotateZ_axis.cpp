/*
 * Registers the component; its per-frame turning comes from SceneryTurner.
 */
#include "objectives/rotateZ_axis.h"

#include "platform/core/Schema.h"

namespace game {

TRUCK_REGISTER(rotateZ_axis)

}  // namespace game
