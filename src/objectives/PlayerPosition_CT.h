#pragma once
// Puts the chosen truck ("Bus" 1 to 3) at the level's start placement, each time
// the level is activated. `startPosition` is a marker object whose position and
// rotation are the start.

#include "platform/engine/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class PlayerPosition_CT : public engine::Behaviour {
  TRUCK_COMPONENT(PlayerPosition_CT)
 public:
  engine::Ref<engine::GameObject> startPosition;
  engine::Ref<engine::GameObject> Truck1;
  engine::Ref<engine::GameObject> Truck2;
  engine::Ref<engine::GameObject> Truck3;

  void OnEnable() override;

  static void Describe(engine::Schema<PlayerPosition_CT>& s);
};

}  // namespace game
