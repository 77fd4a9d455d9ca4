#pragma once
// Turns about its own y axis at 20 degrees per second of scaled time.

#include "objectives/SceneryTurner.h"

namespace game {

class Rotation_yAxis : public SceneryTurner {
  TRUCK_COMPONENT(Rotation_yAxis)
 public:
  static constexpr TurnRule kRule{{0, 20, 0}, true};

  Rotation_yAxis() : SceneryTurner(kRule) {}
};

}  // namespace game
