/*
 * Registers the component; its kRule gives -1 degree in a 0.02 s frame.
 */
#include "objectives/rotateZ_axis.h"

#include "platform/scene/Schema.h"

namespace game {

TRUCK_REGISTER(rotateZ_axis)

}  // namespace game
