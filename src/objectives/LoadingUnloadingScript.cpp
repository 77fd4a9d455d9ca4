/*
 * Reads the world's shared session flags in Start and switches two objects as a pair, one on and
 * the other off. The flags must therefore be set before Start runs.
 */
#include "objectives/LoadingUnloadingScript.h"

#include "progress/SessionFlags.h"

namespace game {

void LoadingUnloadingScript::Start() {
  const SessionFlags& flags = SessionFlags::Of(world());
  // With both flags set only this branch runs, so Loading ends up on and Unloading off.
  if (flags.goodsPickup.Pickupbool) {
    Loading->SetActive(true);
    Unloading->SetActive(false);
  } else if (flags.dropPassengers.dropboolcheck) {
    Unloading->SetActive(true);
    Loading->SetActive(false);
  }
}

void LoadingUnloadingScript::Describe(engine::Schema<LoadingUnloadingScript>& s) {
  s.Field("Loading", &LoadingUnloadingScript::Loading).Field("Unloading", &LoadingUnloadingScript::Unloading);
}

TRUCK_REGISTER(LoadingUnloadingScript)

}  // namespace game
