#pragma once
// Turns about its own y axis by 0.2 degrees every frame, whatever the frame time.

#include "objectives/SceneryTurner.h"

namespace game {

class cameraRotate : public SceneryTurner {
  TRUCK_COMPONENT(cameraRotate)
 public:
  static constexpr TurnRule kRule{{0, 0.2f, 0}, false};

  cameraRotate() : SceneryTurner(kRule) {}
};

}  // namespace game
