#include "platform/engine/MapView.h"

#include <cmath>

#include "platform/core/Schema.h"

namespace engine {

Vec2 MapView::ToMap(Vec3 world) const {
  float h = heading * kDegToRad;
  // Up the map is the heading; to its right, the heading turned a quarter to the right.
  Vec3 up{std::sin(h), 0, std::cos(h)}, right{std::cos(h), 0, -std::sin(h)};
  Vec3 d = world - centre;
  d.y = 0;
  float across = span > 0 ? span : 1;
  return {Dot(d, right) / across, Dot(d, up) / across};
}

void MapView::Describe(Schema<MapView>& s) {
  s.Field("span", &MapView::span)
      .Field("background", &MapView::background)
      .Field("roadColor", &MapView::roadColor)
      .Field("wayColor", &MapView::wayColor)
      .Field("vehicleColor", &MapView::vehicleColor)
      .Field("goalColor", &MapView::goalColor);
}

TRUCK_REGISTER(MapView)

}  // namespace engine
