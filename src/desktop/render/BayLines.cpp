#include "desktop/render/BayLines.h"

#include "platform/core/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace desktop {

namespace {
constexpr engine::Color kPaint{0.96f, 0.77f, 0.09f, 1};
constexpr engine::Color kWash{0.96f, 0.77f, 0.09f, 0.22f};
constexpr float kHeight = 0.02f;
// Above a level's own floor and lines (a few centimetres), so neither flickers.
constexpr float kLift = 0.045f;
}  // namespace

void BayLines::Add(const engine::World& world, InstanceBatch& batch) const {
  const int box = ShapeIndex(engine::MeshShape::Box);
  world.ForEachComponent<engine::BoxCollider>([&](const engine::BoxCollider& bay) {
    if (!bay.isActiveAndEnabled() || !bay.gameObject().CompareTag("Finish")) return;
    const engine::Transform& place = bay.gameObject().transform();
    engine::Quat yaw = engine::Quat::Yaw(place.rotation().YawDegrees());
    engine::Vec3 centre = place.TransformPoint(bay.center);
    centre.y = kLift;
    float hx = bay.size.x * 0.5f, hz = bay.size.z * 0.5f;
    // Two sides along z and two along x, meeting at the corners.
    const struct {
      engine::Vec3 offset, size;
    } sides[4] = {{{-hx, 0, 0}, {kWidth, kHeight, bay.size.z + kWidth}},
                  {{hx, 0, 0}, {kWidth, kHeight, bay.size.z + kWidth}},
                  {{0, 0, -hz}, {bay.size.x + kWidth, kHeight, kWidth}},
                  {{0, 0, hz}, {bay.size.x + kWidth, kHeight, kWidth}}};
    for (const auto& side : sides)
      batch.AddOpaque(box, {Mat4::Compose(centre + yaw.Rotate(side.offset), yaw, side.size), kPaint}, false);
    // The wash sits just under the lines and is drawn with the see-through
    // objects, farthest first; it is flat, so its distance is its centre's.
    batch.AddTransparent(ShapeIndex(engine::MeshShape::Plane),
                         {Mat4::Compose({centre.x, kLift - kHeight * 0.25f, centre.z}, yaw, {bay.size.x, 1, bay.size.z}), kWash},
                         1e6f);
  });
}

}  // namespace desktop
