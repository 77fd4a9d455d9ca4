#pragma once
// Switches the level's environment on as soon as the level object is created,
// so levels can ship with their environment off in the scene file.

#include "platform/engine/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class enviromentON : public engine::Behaviour {
  TRUCK_COMPONENT(enviromentON)
 public:
  engine::Ref<engine::GameObject> Environment;

  void Awake() override;

  static void Describe(engine::Schema<enviromentON>& s);
};

}  // namespace game
