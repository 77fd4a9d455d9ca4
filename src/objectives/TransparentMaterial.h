#pragma once
// Swaps a solid piece of scenery for its see-through copy when the truck
// reaches it, so the player can see the truck behind it. The swap stays.

#include "platform/engine/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class TransparentMaterial : public engine::Behaviour {
  TRUCK_COMPONENT(TransparentMaterial)
 public:
  engine::Ref<engine::GameObject> TransObject;
  engine::Ref<engine::GameObject> ActualObject;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::Schema<TransparentMaterial>& s);
};

}  // namespace game
