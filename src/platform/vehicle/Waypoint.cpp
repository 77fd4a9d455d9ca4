/*
 * Gives the schema the route point's four settings by name, and registers the component type.
 */
#include "platform/vehicle/Waypoint.h"

#include "platform/core/Schema.h"

namespace engine {

void Waypoint::Describe(Schema<Waypoint>& s) {
  s.Field("reverse", &Waypoint::reverse)
      .Field("radius", &Waypoint::radius)
      .Field("speed", &Waypoint::speed)
      .Field("wait", &Waypoint::wait);
}

TRUCK_REGISTER(Waypoint)

}  // namespace engine
