/*
 * Hands out the view choice that a world keeps as state.
 */
#include "platform/vehicle/CameraView.h"

#include "platform/engine/World.h"

namespace engine {

CameraViewChoice& CameraViewChoice::Of(World& world) { return world.state<CameraViewChoice>(); }

}  // namespace engine
