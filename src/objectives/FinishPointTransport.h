#pragma once
// The finish point of a driving level: the truck that reaches it is stopped,
// the fireworks go off, and a second later (scaled time, so it waits while the
// game is paused) the driving session hears that the level is completed. It
// acts once: its own collider is off after the first arrival.

#include "platform/engine/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class FinishPointTransport : public engine::Behaviour {
  TRUCK_COMPONENT(FinishPointTransport)
 public:
  engine::Ref<engine::GameObject> Fireworks;

  static constexpr double kFinishDelay = 1.0;

  void OnTriggerEnter(engine::Collider& other) override;
  void Finishlevel();

  static void Describe(engine::Schema<FinishPointTransport>& s);
};

}  // namespace game
