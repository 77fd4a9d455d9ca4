/*
 * Runs the loading stop as one timed sequence. Start looks up the load object for the stored truck
 * number, the trigger handler holds the truck and starts MoveForward, and MoveForward spreads the
 * fade, the move, the release and the removal over four waits. Pickupbool is true from the
 * sequence's first step until the truck is released, and the checkpoint counter goes back to 0 at
 * the very end.
 */
#include "objectives/GoodsPickup.h"

#include "objectives/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace game {

namespace cargo_point {

engine::Ref<engine::GameObject> TruckLoad(engine::ProgressStore& store, const Objects& truckGoods) {
  int bus = store.GetInt(keys::Bus);
  // The number counts from 1, so 2 picks element 1. The lower bound matters: 0 would pass the size
  // test and then index at -1. A list shorter than the number gives an empty ref too.
  if (bus < 1 || bus > 3 || size_t(bus) > truckGoods.size()) return {};
  return truckGoods[size_t(bus - 1)];
}

bool IsTruck(const engine::Collider& entering) { return entering.gameObject().CompareTag(tags::Player); }

engine::Ref<engine::GameObject> StopTruck(engine::Collider& entering) {
  engine::GameObject& truck = entering.gameObject();
  SetKinematic(truck, true);
  return truck;
}

void Place(engine::GameObject& truck, const engine::GameObject& placement) {
  truck.transform().SetPosition(placement.transform().position());
  truck.transform().SetRotation(placement.transform().rotation());
}

// The truck's body sits on the object that carries its "Player" collider.
void SetKinematic(engine::GameObject& truck, bool kinematic) {
  engine::Ref<engine::Rigidbody> body = truck.GetComponent<engine::Rigidbody>();
  body->SetKinematic(kinematic);
}

void Close(engine::GameObject& point) {
  engine::Ref<engine::BoxCollider> volume = point.GetComponent<engine::BoxCollider>();
  // With the collider off, the truck cannot enter again and start a second sequence while the
  // first one runs.
  volume->SetEnabled(false);
  engine::Ref<engine::GameObject> marker = point.GetChild(0);
  marker->SetActive(false);
}

}  // namespace cargo_point

// Looked up once, so a truck number stored later does not change the load.
void GoodsPickup::Start() { TruckloadGoods = cargo_point::TruckLoad(store(), TruckGoods); }

void GoodsPickup::OnTriggerEnter(engine::Collider& other) {
  if (!cargo_point::IsTruck(other)) return;
  truck = cargo_point::StopTruck(other);
  StartSequence(MoveForward());
  cargo_point::Close(gameObject());
}

// With no load for the chosen truck the steps that show it are skipped and
// the rest of the loading goes on.
engine::Sequence GoodsPickup::MoveForward() {
  flags().goodsPickup.Pickupbool = true;
  co_await engine::WaitSeconds(kBeforeFade);

  fade->SetActive(true);
  co_await engine::WaitSeconds(kFadeToPlace);

  // Reached 3.5 s after arrival (1.0 + 2.5), with the fade shown and the body still kinematic, so
  // physics does not drive the truck while it is moved.
  cargo_point::Place(*truck, *pickposition);
  controlbtns->SetActive(false);
  Goods->SetActive(false);
  if (TruckloadGoods) TruckloadGoods->SetActive(true);
  co_await engine::WaitSeconds(kPlaceToRelease);

  controlbtns->SetActive(true);
  fade->SetActive(false);
  cargo_point::SetKinematic(*truck, false);
  Next_Point->SetActive(true);
  flags().goodsPickup.Pickupbool = false;
  co_await engine::WaitSeconds(kReleaseToRemove);

  // This hides the point itself too, which ends the sequence after this step.
  engine::Ref<engine::GameObject> group = gameObject().parent();
  group->SetActive(false);
  flags().checkpointController.Counter = 0;
}

void GoodsPickup::Describe(engine::Schema<GoodsPickup>& s) {
  s.Field("fade", &GoodsPickup::fade)
      .Field("controlbtns", &GoodsPickup::controlbtns)
      .Field("Next_Point", &GoodsPickup::Next_Point)
      .Field("Goods", &GoodsPickup::Goods)
      .Field("pickposition", &GoodsPickup::pickposition)
      .Field("TruckGoods", &GoodsPickup::TruckGoods);
}

TRUCK_REGISTER(GoodsPickup)

}  // namespace game
