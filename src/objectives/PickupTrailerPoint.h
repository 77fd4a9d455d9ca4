#pragma once
// PickupTrailerPoint: the hitch point of a village level. There is no physical
// coupling: behind the fade screen the point hides the player's truck and the
// waiting trailer and puts the prepared `CargoTruck` (truck and trailer in one)
// at `cargotruckPsition`; the level goes on with it. The fade covers the swap
// from the entry until the cargo truck has stood in place for 1.2 s.

#include "platform/engine/Behaviour.h"
#include "platform/core/Schema.h"

namespace engine {
class Collider;
}

namespace game {

class PickupTrailerPoint : public engine::Behaviour {
  TRUCK_COMPONENT(PickupTrailerPoint)
 public:
  engine::Ref<engine::GameObject> CargoTruck;  // inactive until the swap
  engine::Ref<engine::GameObject> Trailer;
  engine::Ref<engine::GameObject> Nextpoint;
  engine::Ref<engine::GameObject> Fade;
  engine::Ref<engine::GameObject> cargotruckPsition;

  // Scaled seconds from the entry to the swap, and from the swap to the end.
  static constexpr double kFadeToSwap = 1.2;
  static constexpr double kSwapToEnd = 1.2;

  void OnTriggerEnter(engine::Collider& other) override;
  engine::Sequence StartWork();

  static void Describe(engine::Schema<PickupTrailerPoint>& s);

 private:
  engine::Ref<engine::GameObject> CurrentTruck;
};

}  // namespace game
