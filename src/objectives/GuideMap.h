#pragma once
// The small map in a corner of the HUD (a MapView): the roads of the level,
// the way the guide shows (RouteGuide) and its goal, round the truck, which
// stays at the middle pointing up the map, so that left on the map is left
// for the driver.
//
// `roads` are the objects that hold the roads: every flat shape under them (a
// road's surface, a junction) is a stretch of road on the map, laid along its
// longer side. The truck is the first active object of `trucks`. The map shows
// while the guide shows a way: not while the level holds the truck (loading
// behind a fade, hitching, the end).

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/MapView.h"

namespace game {

class RouteGuide;

class GuideMap : public engine::Behaviour {
  TRUCK_COMPONENT(GuideMap)
 public:
  engine::Ref<engine::MapView> map;
  engine::Ref<RouteGuide> guide;
  std::vector<engine::Ref<engine::GameObject>> trucks;
  std::vector<engine::Ref<engine::GameObject>> roads;

  void Start() override;
  void LateUpdate() override;

  // The stretches of road that the flat shapes under `root` make.
  static std::vector<engine::MapView::Road> RoadsUnder(const engine::GameObject& root);

  static void Describe(engine::Schema<GuideMap>& s);
};

}  // namespace game
