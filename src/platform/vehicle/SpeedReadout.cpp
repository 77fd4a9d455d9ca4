/*
 * Turns the driven truck's speed into whole km/h and remembers the last number written, so that
 * Update can compare before it builds a string.
 */
#include "platform/vehicle/SpeedReadout.h"

#include <cmath>

#include "platform/core/Schema.h"
#include "platform/vehicle/FirstActive.h"
#include "platform/vehicle/TruckController.h"

namespace engine {

namespace {
constexpr float kKmhPerMs = 3.6f;
// The sign goes before rounding: -10.3 m/s is 37.08 km/h and reads 37.
int Kmh(float metresPerSecond) { return int(std::lround(std::fabs(metresPerSecond) * kKmhPerMs)); }
}  // namespace

std::string SpeedReadout::Reading(float metresPerSecond) {
  return std::to_string(Kmh(metresPerSecond)) + " km/h";
}

void SpeedReadout::Update() {
  GameObject* truck = FirstActive(trucks);
  const TruckController* controller = truck ? truck->GetComponent<TruckController>() : nullptr;
  if (!text || !controller) return;
  int kmh = Kmh(controller->forwardSpeed());
  // shown_ starts at -1, which Kmh cannot return, so even a first reading of 0 is written.
  if (kmh == shown_) return;
  shown_ = kmh;
  text->text = Reading(controller->forwardSpeed());
}

void SpeedReadout::Describe(Schema<SpeedReadout>& s) {
  s.Field("trucks", &SpeedReadout::trucks).Field("text", &SpeedReadout::text);
}

TRUCK_REGISTER(SpeedReadout)

}  // namespace engine
