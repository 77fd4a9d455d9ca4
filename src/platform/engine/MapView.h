#pragma once
// A small map on the canvas (a UI element, placed by its object's
// RectTransform): roads, a way, a vehicle and a goal seen from above, round
// the point `centre`, `span` m across the map's width, turned so that the
// heading `heading` (yaw degrees) points up the map. A script fills it in as
// the vehicle drives; the desktop runtime draws it (round, so that turning it
// never shows corners), the headless runtime keeps it for play scripts and
// tests.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class MapView : public Component {
  TRUCK_COMPONENT(MapView)
 public:
  // A stretch of road: its centre line from `from` to `to`, `width` m wide.
  struct Road {
    Vec3 from, to;
    float width = 8;
  };

  Vec3 centre;
  float span = 180;
  float heading = 0;
  std::vector<Road> roads;
  std::vector<Vec3> way;
  bool showVehicle = false;
  Vec3 vehicle;
  float vehicleYaw = 0;
  bool showGoal = false;
  Vec3 goal;

  Color background{0.10f, 0.14f, 0.12f, 0.85f};
  Color roadColor{0.55f, 0.57f, 0.60f, 1};
  Color wayColor{0.18f, 0.77f, 0.95f, 1};
  Color vehicleColor{1, 1, 1, 1};
  Color goalColor{1.0f, 0.82f, 0.25f, 1};

  // Where `world` shows on the map: x to the right and y up the map, in
  // widths of the map from its centre (0.5 is its right-hand edge).
  Vec2 ToMap(Vec3 world) const;

  static void Describe(Schema<MapView>& s);
};

}  // namespace engine
