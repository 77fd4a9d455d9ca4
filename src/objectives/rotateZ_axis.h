#pragma once
// Turns about its own z axis at 50 degrees per second of scaled time, in the negative sense.

#include "objectives/SceneryTurner.h"

namespace game {

class rotateZ_axis : public SceneryTurner {
  TRUCK_COMPONENT(rotateZ_axis)
 public:
  static constexpr TurnRule kRule{{0, 0, -50}, true};

  rotateZ_axis() : SceneryTurner(kRule) {}
};

}  // namespace game
