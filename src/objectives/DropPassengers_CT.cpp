#include "objectives/DropPassengers_CT.h"

#include "platform/engine/Time.h"
#include "platform/vehicle/VehicleFlags.h"
#include "session/GameManager_CT.h"

namespace game {

// A waiting drop point already counts as "unloading" for the indicator.
void DropPassengers_CT::Start() {
  TruckloadGoods = cargo_point::TruckLoad(store(), TruckGoods);
  flags().dropPassengers.dropboolcheck = true;
}

void DropPassengers_CT::OnTriggerEnter(engine::Collider& other) {
  if (!cargo_point::IsTruck(other) || triggercheck) return;
  truck = cargo_point::StopTruck(other);
  StartSequence(MoveForward());
  cargo_point::Close(gameObject());
  triggercheck = true;
}

// The truck stays kinematic after unloading: the level is over.
engine::Sequence DropPassengers_CT::MoveForward() {
  flags().dropPassengers.dropboolcheck = true;
  co_await engine::WaitSeconds(kBeforeFade);

  fade->SetActive(true);
  co_await engine::WaitSeconds(kFadeToPlace);

  time().SetTimeScale(kSlowMotion);
  cargo_point::Place(*truck, *Dropposition);
  controlbtns->SetActive(false);
  if (TruckloadGoods) TruckloadGoods->SetActive(false);
  goods->SetActive(true);
  FinishParticle->SetActive(true);
  co_await engine::WaitSeconds(kPlaceToView);

  engine::VehicleFlags::Of(world()).followCamera.cameradrop = true;
  fade->SetActive(false);
  levelcompsound->SetActive(true);
  FinishParticle->SetActive(true);
  flags().dropPassengers.dropboolcheck = false;
  co_await engine::WaitSeconds(kViewToComplete);

  // LevelComplete drops the time scale to 0.0001, so the view is held for about
  // 20 s of real time after this, unless a new level clears it first.
  flags().gameManager.instance->LevelComplete();
  co_await engine::WaitSeconds(kHoldViewAfterComplete);

  engine::VehicleFlags::Of(world()).followCamera.cameradrop = false;
}

void DropPassengers_CT::Describe(engine::Schema<DropPassengers_CT>& s) {
  s.Field("fade", &DropPassengers_CT::fade)
      .Field("controlbtns", &DropPassengers_CT::controlbtns)
      .Field("FinishParticle", &DropPassengers_CT::FinishParticle)
      .Field("goods", &DropPassengers_CT::goods)
      .Field("levelcompsound", &DropPassengers_CT::levelcompsound)
      .Field("Dropposition", &DropPassengers_CT::Dropposition)
      .Field("TruckGoods", &DropPassengers_CT::TruckGoods)
      .Field("triggercheck", &DropPassengers_CT::triggercheck);
}

TRUCK_REGISTER(DropPassengers_CT)

}  // namespace game
