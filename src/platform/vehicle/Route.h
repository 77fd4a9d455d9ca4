#pragma once
// The way through a level, for the autopilot: the Waypoint children of this
// object, in order. Each level carries its own Route; the one active in the
// hierarchy (the chosen level's) is the one driven.
//
// `levelOver` lists the objects that show the level has ended, such as the
// completion panel: the level is over when any of them is active in the
// hierarchy. After its last point the autopilot waits for that. A route without
// any counts as over once the truck stands at its last point.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Waypoint;
class World;

class Route : public Component {
  TRUCK_COMPONENT(Route)
 public:
  std::vector<Ref<GameObject>> levelOver;

  // The points in order (children of this object that carry a Waypoint).
  std::vector<Waypoint*> Waypoints() const;
  bool HasLevelOverObjects() const { return !levelOver.empty(); }
  // Whether any of `levelOver` is active in the hierarchy.
  bool LevelOverShown() const;

  static void Describe(Schema<Route>& s);
};

// The route of the level being played: the first Route active in the hierarchy.
Route* ActiveRoute(World& world);

}  // namespace engine
