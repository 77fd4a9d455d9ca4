/*
 * Fades an image out after the player's truck crashes. Update works the alpha out afresh from the
 * crash's age and strength, scaled by the alpha that Start stored.
 */
#include "platform/vehicle/CrashFlash.h"

#include "platform/engine/World.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CrashSensor.h"
#include "platform/vehicle/TruckController.h"

namespace engine {

void CrashFlash::Start() {
  // Update overwrites the image's alpha, so the full value has to be taken before the first fade.
  if (flash) fullAlpha_ = flash->color->a;
}

void CrashFlash::Update() {
  if (!flash) return;
  const TruckController* truck = PlayerTruck(world());
  const CrashSensor* crash = truck ? truck->gameObject().GetComponent<CrashSensor>() : nullptr;
  float left = 0;
  if (crash && crash->crashed() && seconds > 0) left = 1 - float(crash->secondsSince()) / seconds;
  bool showing = left > 0;
  flash->gameObject().SetActive(showing);
  if (showing) {
    Color faded = flash->color;
    // At strength 0 and half of the time gone, this gives 0.35 * 0.5 = 0.175 of the full alpha.
    faded.a = fullAlpha_ * (0.35f + 0.65f * crash->strength()) * left;
    flash->color = faded;
  }
}

void CrashFlash::Describe(Schema<CrashFlash>& s) {
  s.Field("flash", &CrashFlash::flash).Field("seconds", &CrashFlash::seconds);
}

TRUCK_REGISTER(CrashFlash)

}  // namespace engine
