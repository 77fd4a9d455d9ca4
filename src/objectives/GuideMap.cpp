/*
 * Feeds a MapView from the scene. Start turns the plane meshes under the road roots into stretches
 * of road, once, so roads moved later are not followed. LateUpdate then copies the truck's pose,
 * the guide's way and its goal into the map. Both do nothing without a map, and while the guide
 * shows no way the map is off and its way empty.
 */
#include "objectives/GuideMap.h"

#include "objectives/LevelGoals.h"
#include "objectives/RouteGuide.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/FirstActive.h"

namespace game {

namespace {

void AddRoads(const engine::GameObject& object, std::vector<engine::MapView::Road>& roads) {
  const engine::Transform& place = object.transform();
  for (const auto& component : object.components()) {
    const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get());
    if (!mesh || !mesh->alive() || mesh->shape != engine::MeshShape::Plane) continue;
    // Only the heading turns the stretch, so a tilted plane still gives a level line; the mesh
    // offset takes the full rotation.
    engine::Quat yaw = engine::Quat::Yaw(place.rotation().YawDegrees());
    engine::Vec3 centre = place.position() + place.rotation().Rotate(mesh->offset);
    // The longer side becomes the line and the shorter one the width: a plane 6 by 40 gives a
    // stretch reaching 20 to each side of its centre along z, 6 wide. A square counts as lying
    // along z.
    bool alongZ = mesh->size.z >= mesh->size.x;
    engine::Vec3 half = yaw.Rotate(alongZ ? engine::Vec3{0, 0, mesh->size.z / 2} : engine::Vec3{mesh->size.x / 2, 0, 0});
    roads.push_back({centre - half, centre + half, alongZ ? mesh->size.x : mesh->size.z});
  }
  for (const engine::GameObject* child : object.children()) AddRoads(*child, roads);
}

}  // namespace

std::vector<engine::MapView::Road> GuideMap::RoadsUnder(const engine::GameObject& root) {
  std::vector<engine::MapView::Road> found;
  AddRoads(root, found);
  return found;
}

void GuideMap::Start() {
  if (!map) return;
  map->roads.clear();
  for (const auto& root : roads)
    if (root)
      for (const auto& road : RoadsUnder(*root)) map->roads.push_back(road);
}

void GuideMap::LateUpdate() {
  if (!map) return;
  engine::GameObject* truck = engine::FirstActive(trucks);
  map->showVehicle = truck != nullptr;
  // With no active truck the map keeps its last centre and heading.
  if (truck) {
    map->vehicle = truck->transform().position();
    map->vehicleYaw = truck->transform().rotation().YawDegrees();
    map->centre = map->vehicle;
    map->heading = map->vehicleYaw;
  }
  // A truck the level holds (loading behind a fade, at the end) needs no map,
  // and the map would show over the fade.
  bool guiding = guide && guide->guiding();
  if (map->enabled() != guiding) map->SetEnabled(guiding);
  map->showGoal = guiding;
  if (guiding) {
    map->way = guide->way();
    // Relies on the guide having a goal whenever guiding() is true.
    map->goal = LevelGoals::PointOf(*guide->goal());
  } else {
    map->way.clear();
  }
}

void GuideMap::Describe(engine::Schema<GuideMap>& s) {
  s.Field("map", &GuideMap::map)
      .Field("guide", &GuideMap::guide)
      .Field("trucks", &GuideMap::trucks)
      .Field("roads", &GuideMap::roads);
}

TRUCK_REGISTER(GuideMap)

}  // namespace game
