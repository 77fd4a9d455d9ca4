#pragma once
// A barrier that opens for the truck: reaching its trigger volume switches the
// barrier's animation controller on, which swings it open as the level sets it
// up. Nothing closes it again.

#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class HurdleUnlock : public engine::Behaviour {
  TRUCK_COMPONENT(HurdleUnlock)
 public:
  engine::Ref<engine::Animator> hurdleAnim;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::Schema<HurdleUnlock>& s);
};

}  // namespace game
