/*
 * Hides the markers of completed levels once, when the script starts.
 */
#include "menu/LockMarkerScript.h"

#include "menu/LockMarkers.h"

namespace game {

void LockMarkerScript::Start() { LockMarkers::HideCompleted(store(), marks_, GreencolorArcadeMode); }

}  // namespace game
