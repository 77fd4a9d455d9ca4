#pragma once
// GoodsPickup: the pickup point of a village level. When the truck drives into
// its trigger, the point stops the truck and loads it behind the fade screen:
// the truck is put at `pickposition`, the waiting goods move onto the truck (the
// load of the chosen truck, from `TruckGoods` in truck order), control comes
// back and the next objective appears; then the whole pickup group goes away
// and the checkpoint count starts again for the drive to the drop point.
//
// The drop point (DropPassengers_CT) enters and picks its goods alike; what the
// two share is in `cargo_point` below.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/core/Schema.h"
#include "progress/SessionFlags.h"

namespace engine {
class Collider;
class ProgressStore;
}  // namespace engine

namespace game {

namespace cargo_point {

using Objects = std::vector<engine::Ref<engine::GameObject>>;

// The goods load on the chosen truck ("Bus" 1 to 3 picks element 0 to 2), or
// none for any other truck.
engine::Ref<engine::GameObject> TruckLoad(engine::ProgressStore& store, const Objects& truckGoods);
// True for the truck, the only thing a cargo point reacts to.
bool IsTruck(const engine::Collider& entering);
// Makes the entering truck's body kinematic, so that it stops where it is;
// returns the truck.
engine::Ref<engine::GameObject> StopTruck(engine::Collider& entering);
// Puts `truck` at `placement`: position, then rotation.
void Place(engine::GameObject& truck, const engine::GameObject& placement);
// Lets the truck drive (false) or holds it (true).
void SetKinematic(engine::GameObject& truck, bool kinematic);
// Closes the point: its own box collider off, its marker (first child) hidden.
void Close(engine::GameObject& point);

}  // namespace cargo_point

class GoodsPickup : public engine::Behaviour {
  TRUCK_COMPONENT(GoodsPickup)
 public:
  engine::Ref<engine::GameObject> fade;
  engine::Ref<engine::GameObject> controlbtns;
  engine::Ref<engine::GameObject> Next_Point;
  engine::Ref<engine::GameObject> Goods;
  engine::Ref<engine::GameObject> pickposition;
  cargo_point::Objects TruckGoods;

  // Scaled seconds between the steps of the loading sequence (7 s in all).
  static constexpr double kBeforeFade = 1.0;
  static constexpr double kFadeToPlace = 2.5;
  static constexpr double kPlaceToRelease = 2.5;
  static constexpr double kReleaseToRemove = 1.0;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Sequence MoveForward();

  static void Describe(engine::Schema<GoodsPickup>& s);

 private:
  SessionFlags& flags() const { return SessionFlags::Of(world()); }

  engine::Ref<engine::GameObject> truck;
  engine::Ref<engine::GameObject> TruckloadGoods;
};

}  // namespace game
