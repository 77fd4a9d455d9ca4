/*
 * Lists the settings a ground path takes by name; `points` is absent, being set by a script at run
 * time.
 */
#include "platform/engine/GroundPath.h"

#include "platform/core/Schema.h"

namespace engine {

void GroundPath::Describe(Schema<GroundPath>& s) {
  s.Field("spacing", &GroundPath::spacing)
      .Field("startGap", &GroundPath::startGap)
      .Field("arrowSize", &GroundPath::arrowSize)
      .Field("color", &GroundPath::color);
}

TRUCK_REGISTER(GroundPath)

}  // namespace engine
