#pragma once
// Paint on the ground where the truck must stop: the outline of every
// parking bay's goal (an active "Finish" trigger box) in yellow, filled with a
// light wash of it. Levels paint their own bay lines around the space; this
// marks the part of it that counts.

#include "desktop/render/InstanceBatch.h"

namespace engine {
class World;
}

namespace desktop {

class BayLines {
 public:
  static constexpr float kWidth = 0.16f;
  // Adds the bays' lines to `batch` as flat boxes.
  void Add(const engine::World& world, InstanceBatch& batch) const;
};

}  // namespace desktop
