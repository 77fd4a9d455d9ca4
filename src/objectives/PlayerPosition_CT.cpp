/*
 * Turns a stored number into one of three trucks, activates that truck and gives it the marker's
 * position and rotation. The other two trucks are left as they are.
 */
#include "objectives/PlayerPosition_CT.h"

#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace game {

void PlayerPosition_CT::OnEnable() {
  engine::Ref<engine::GameObject> truck;
  switch (store().GetInt(keys::Bus)) {
    case 1: truck = Truck1; break;
    case 2: truck = Truck2; break;
    case 3: truck = Truck3; break;
    // Any number outside 1 to 3, such as 0, leaves every truck untouched.
    default: return;
  }
  truck->SetActive(true);
  truck->transform().SetPosition(startPosition->transform().position());
  truck->transform().SetRotation(startPosition->transform().rotation());
}

void PlayerPosition_CT::Describe(engine::Schema<PlayerPosition_CT>& s) {
  s.Field("startPosition", &PlayerPosition_CT::startPosition)
      .Field("Truck1", &PlayerPosition_CT::Truck1)
      .Field("Truck2", &PlayerPosition_CT::Truck2)
      .Field("Truck3", &PlayerPosition_CT::Truck3);
}

TRUCK_REGISTER(PlayerPosition_CT)

}  // namespace game
