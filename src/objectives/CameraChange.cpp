/*
 * Turns the front view on and off from trigger calls, judging objects by tag, until the shared
 * Parked flag ends its work.
 */
#include "objectives/CameraChange.h"

#include "objectives/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/VehicleFlags.h"
#include "progress/SessionFlags.h"

namespace game {

namespace {

bool WatchedAhead(const engine::GameObject& o) {
  return o.CompareTag(tags::Hurdle) || o.CompareTag(tags::Finish) || o.CompareTag(tags::Obstacle);
}

}  // namespace

void CameraChange::OnTriggerStay(engine::Collider& other) {
  // Reverse is tested before the tag, so while it is selected a collider of any tag in the volume
  // takes the view off.
  if (engine::VehicleFlags::Of(world()).gearControl.reverse)
    ShowView(false);
  else if (WatchedAhead(other.gameObject()))
    ShowView(true);
}

void CameraChange::OnTriggerExit(engine::Collider& other) {
  // This goes off even if a second watched object is still inside; the next stay call for that one
  // shows the view again, unless reverse is selected.
  if (WatchedAhead(other.gameObject())) ShowView(false);
}

void CameraChange::Update() {
  if (!SessionFlags::Of(world()).arcadeParking.Parked) return;
  FrontCam->SetEnabled(false);
  gameObject().SetActive(false);
}

void CameraChange::Describe(engine::Schema<CameraChange>& s) {
  s.Field("FrontCam", &SensorCamera::FrontCam).Field("mirror", &SensorCamera::mirror);
}

TRUCK_REGISTER(CameraChange)

}  // namespace game
