#pragma once
// Paints every active GroundPath: a flat arrow on the road at each of its
// places, pointing the way, in the path's own colour (unlit, so it reads the
// same in sun and shadow).

#include "desktop/render/InstanceBatch.h"

namespace engine {
class World;
}

namespace desktop {

class GroundPathPaint {
 public:
  // The arrows are this thin, this high above the ground: over the roads'
  // surfaces and paint (a few centimetres up), under a truck's wheels.
  static constexpr float kThickness = 0.02f;
  static constexpr float kLift = 0.07f;
  // Adds the paths' arrows to `batch` as opaque shapes without shadows.
  void Add(const engine::World& world, InstanceBatch& batch) const;
};

}  // namespace desktop
