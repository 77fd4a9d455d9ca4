/*
 * Only registers the component; its turn rule goes to `SceneryTurner` in the constructor.
 */
#include "objectives/Rotation_yAxis.h"

#include "platform/core/Schema.h"

namespace game {

TRUCK_REGISTER(Rotation_yAxis)

}  // namespace game
