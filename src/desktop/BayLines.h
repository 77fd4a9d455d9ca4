#pragma once
// Painted lines on the ground: the outline of every parking bay (an active
// "Finish" trigger box), so the player sees where the truck must go.

#include "desktop/InstanceBatch.h"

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
