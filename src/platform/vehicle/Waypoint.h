#pragma once
// One point of a level's Route (a child of the Route's object; its position is
// the point). The autopilot drives the truck's origin to it.
//
//   reverse  drive to this point backwards (reverse gear)
//   radius   m: the point is reached within this distance (or once the truck
//            has gone past it)
//   speed    m/s to drive on the way to it
//   wait     s to stand still at it before going on (0: drive through)
//
// The truck also comes to a stop at the last point and wherever the direction
// changes (the next point is driven the other way).

#include "platform/core/Component.h"

namespace engine {

class Waypoint : public Component {
  TRUCK_COMPONENT(Waypoint)
 public:
  bool reverse = false;
  float radius = 3;
  float speed = 8;
  float wait = 0;

  static void Describe(Schema<Waypoint>& s);
};

}  // namespace engine
