/*
 * Walks the world's enabled GroundPath components and adds one arrow instance per place to the
 * batch, all of a path's arrows sharing its size and colour.
 */
#include "desktop/render/GroundPathPaint.h"

#include "platform/engine/GroundPath.h"
#include "platform/engine/World.h"

namespace desktop {

void GroundPathPaint::Add(const engine::World& world, InstanceBatch& batch) const {
  const int arrow = ShapeIndex(engine::MeshShape::Arrow);
  world.ForEachComponent<engine::GroundPath>([&](const engine::GroundPath& path) {
    if (!path.isActiveAndEnabled()) return;
    const engine::Vec3 size{path.arrowSize.x, kThickness, path.arrowSize.y};
    path.ForEachArrow([&](engine::Vec3 at, float yaw) {
      // The place's own height is ignored, so all arrows lie at one level.
      engine::Vec3 centre{at.x, kLift, at.z};
      batch.AddOpaque(arrow, {Mat4::Compose(centre, engine::Quat::Yaw(yaw), size), path.color}, false);
    });
  });
}

}  // namespace desktop
