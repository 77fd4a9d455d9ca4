/*
 * Drives the rear view from trigger calls; the reverse flag it reads and clears is the one the
 * front sensor checks.
 */
#include "objectives/CamerachangeBack.h"

#include "objectives/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/VehicleFlags.h"

namespace game {

namespace {

// A bay (Finish) is not watched here, unlike at the front.
bool WatchedBehind(const engine::GameObject& o) { return o.CompareTag(tags::Hurdle) || o.CompareTag(tags::Obstacle); }

}  // namespace

void CamerachangeBack::OnTriggerStay(engine::Collider& other) {
  if (engine::VehicleFlags::Of(world()).gearControl.reverse && WatchedBehind(other.gameObject())) ShowView(true);
}

void CamerachangeBack::OnTriggerExit(engine::Collider& other) {
  // Other objects leaving must not clear reverse. A watched one clears it even while another is
  // still inside, and stay calls then show nothing until reverse is set again.
  if (!WatchedBehind(other.gameObject())) return;
  ShowView(false);
  engine::VehicleFlags::Of(world()).gearControl.reverse = false;
}

void CamerachangeBack::Describe(engine::Schema<CamerachangeBack>& s) {
  s.Field("FrontCam", &SensorCamera::FrontCam).Field("mirror", &SensorCamera::mirror);
}

TRUCK_REGISTER(CamerachangeBack)

}  // namespace game
