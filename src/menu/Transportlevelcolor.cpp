/*
 * Lists the marker field in the schema and registers the component; the behaviour comes from
 * LockMarkerScript.
 */
#include "menu/Transportlevelcolor.h"

#include "platform/core/Schema.h"

namespace game {

void Transportlevelcolor::Describe(engine::Schema<Transportlevelcolor>& s) { s.Field("GreencolorArcadeMode", &Transportlevelcolor::GreencolorArcadeMode); }

TRUCK_REGISTER(Transportlevelcolor)

}  // namespace game
