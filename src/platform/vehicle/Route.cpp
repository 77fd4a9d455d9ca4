/*
 * Answers from the scene afresh at each call and keeps no list of points, so a changed child or
 * panel counts at the next call.
 */
#include "platform/vehicle/Route.h"

#include "platform/core/GameObject.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"
#include "platform/vehicle/Waypoint.h"

namespace engine {

std::vector<Waypoint*> Route::Waypoints() const {
  std::vector<Waypoint*> points;
  for (GameObject* child : gameObject().children())
    if (auto* w = child->GetComponent<Waypoint>()) points.push_back(w);
  return points;
}

bool Route::LevelOverShown() const {
  // Unset references are skipped, and an empty list gives false.
  for (const Ref<GameObject>& o : levelOver)
    if (o && o->activeInHierarchy()) return true;
  return false;
}

Route* ActiveRoute(World& world) {
  return world.FindFirst<Route>([](const Route& r) { return r.isActiveAndEnabled(); });
}

void Route::Describe(Schema<Route>& s) { s.Field("levelOver", &Route::levelOver); }

TRUCK_REGISTER(Route)

}  // namespace engine
