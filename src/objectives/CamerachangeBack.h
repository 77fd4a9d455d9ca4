#pragma once
// The rear sensor on the truck: while reverse is selected and an obstacle or
// barrier is behind, it shows the rear view camera. When such an object leaves
// the volume the view goes off and reverse is cleared, which lets the front
// sensor take over even though the gear control still shows reverse.

#include "objectives/SensorCamera.h"

namespace game {

class CamerachangeBack : public SensorCamera {
  TRUCK_COMPONENT(CamerachangeBack)
 public:
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::Schema<CamerachangeBack>& s);
};

}  // namespace game
