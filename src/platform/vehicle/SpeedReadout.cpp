#include "platform/vehicle/SpeedReadout.h"

#include <cmath>

#include "platform/scene/Schema.h"
#include "platform/vehicle/TruckController.h"

namespace engine {

namespace {
constexpr float kKmhPerMs = 3.6f;
int Kmh(float metresPerSecond) { return int(std::lround(std::fabs(metresPerSecond) * kKmhPerMs)); }
}  // namespace

std::string SpeedReadout::Reading(float metresPerSecond) {
  return std::to_string(Kmh(metresPerSecond)) + " km/h";
}

void SpeedReadout::Update() {
  if (!text) return;
  for (const auto& truck : trucks) {
    if (!truck || !truck->activeInHierarchy()) continue;
    const TruckController* controller = truck->GetComponent<TruckController>();
    if (!controller) continue;
    int kmh = Kmh(controller->forwardSpeed());
    if (kmh != shown_) {
      shown_ = kmh;
      text->text = Reading(controller->forwardSpeed());
    }
    return;
  }
}

void SpeedReadout::Describe(Schema<SpeedReadout>& s) {
  s.Field("trucks", &SpeedReadout::trucks).Field("text", &SpeedReadout::text);
}

TRUCK_REGISTER(SpeedReadout)

}  // namespace engine
