#pragma once
// The speed of the truck being driven, on a text of the HUD: "37 km/h", from
// the first active object of `trucks`, by its TruckController (the same
// list the follow camera follows, so a replacement truck is read the frame it
// appears). Backwards the speed reads the same, as a speedometer does. The
// text is rewritten only when the shown number changes.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace engine {

class SpeedReadout : public Behaviour {
  TRUCK_COMPONENT(SpeedReadout)
 public:
  std::vector<Ref<GameObject>> trucks;
  Ref<Text> text;

  void Update() override;

  // What the text says at `metresPerSecond`.
  static std::string Reading(float metresPerSecond);

  static void Describe(Schema<SpeedReadout>& s);

 private:
  int shown_ = -1;
};

}  // namespace engine
