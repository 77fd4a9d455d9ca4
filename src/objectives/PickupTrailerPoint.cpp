#include "objectives/PickupTrailerPoint.h"

#include "objectives/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// The first step of StartWork (the fade) runs before the truck is stopped; the
// truck is taken only after that, as it has always been.
void PickupTrailerPoint::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::Player)) return;
  engine::Ref<engine::BoxCollider> volume = gameObject().GetComponent<engine::BoxCollider>();
  volume->SetEnabled(false);
  StartSequence(StartWork());
  CurrentTruck = other.gameObject();
  engine::Ref<engine::Rigidbody> body = CurrentTruck->GetComponent<engine::Rigidbody>();
  body->SetKinematic(true);
}

// The hidden truck stays inactive and kinematic for the rest of the level.
engine::Sequence PickupTrailerPoint::StartWork() {
  Fade->SetActive(true);
  co_await engine::WaitSeconds(kFadeToSwap);

  Trailer->SetActive(false);
  CurrentTruck->SetActive(false);
  CargoTruck->SetActive(true);
  CargoTruck->transform().SetPosition(cargotruckPsition->transform().position());
  CargoTruck->transform().SetRotation(cargotruckPsition->transform().rotation());
  co_await engine::WaitSeconds(kSwapToEnd);

  Nextpoint->SetActive(true);
  Fade->SetActive(false);
  gameObject().SetActive(false);
}

void PickupTrailerPoint::Describe(engine::Schema<PickupTrailerPoint>& s) {
  s.Field("CargoTruck", &PickupTrailerPoint::CargoTruck)
      .Field("Trailer", &PickupTrailerPoint::Trailer)
      .Field("Nextpoint", &PickupTrailerPoint::Nextpoint)
      .Field("Fade", &PickupTrailerPoint::Fade)
      .Field("cargotruckPsition", &PickupTrailerPoint::cargotruckPsition);
}

TRUCK_REGISTER(PickupTrailerPoint)

}  // namespace game
