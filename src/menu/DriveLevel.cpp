/*
 * Registers the component and its one scene field; LockMarkerScript supplies the rest.
 */
#include "menu/DriveLevel.h"

#include "platform/core/Schema.h"

namespace game {

void DriveLevel::Describe(engine::Schema<DriveLevel>& s) { s.Field("GreencolorArcadeMode", &DriveLevel::GreencolorArcadeMode); }

TRUCK_REGISTER(DriveLevel)

}  // namespace game
