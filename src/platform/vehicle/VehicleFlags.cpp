/*
 * Fetches a world's vehicle flags from its per-type state.
 */
#include "platform/vehicle/VehicleFlags.h"

#include "platform/engine/World.h"

namespace engine {

VehicleFlags& VehicleFlags::Of(World& world) { return world.state<VehicleFlags>(); }

}  // namespace engine
