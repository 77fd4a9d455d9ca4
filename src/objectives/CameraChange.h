#pragma once
// The front sensor on the truck: while an obstacle, barrier or bay is ahead it
// shows the front view camera, unless reverse is selected, which takes it off
// whatever is ahead. Once a truck has parked in this run (Arcadeparking's
// Parked) it switches off and deactivates itself in its first frame, for good.

#include "objectives/SensorCamera.h"

namespace game {

class CameraChange : public SensorCamera {
  TRUCK_COMPONENT(CameraChange)
 public:
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Update() override;

  static void Describe(engine::Schema<CameraChange>& s);
};

}  // namespace game
