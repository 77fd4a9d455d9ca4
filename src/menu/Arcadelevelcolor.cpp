/*
 * Binds the scene field GreencolorArcadeMode and registers the component; its behaviour comes from
 * LockMarkerScript.
 */
#include "menu/Arcadelevelcolor.h"

#include "platform/core/Schema.h"

namespace game {

void Arcadelevelcolor::Describe(engine::Schema<Arcadelevelcolor>& s) { s.Field("GreencolorArcadeMode", &Arcadelevelcolor::GreencolorArcadeMode); }

TRUCK_REGISTER(Arcadelevelcolor)

}  // namespace game
