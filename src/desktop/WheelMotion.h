#pragma once
// How the wheels of trucks and trailers turn: each shape marked `wheel` rolls
// by the distance its body travels and, at the front of its body, steers into
// the turn the body is making. Drawn state only; physics never sees it.

#include <unordered_map>

#include "platform/engine/MeshRenderer.h"

namespace engine {
class World;
}

namespace desktop {

struct WheelPose {
  float spinDegrees = 0;   // about the wheel's own axle
  float steerDegrees = 0;  // about its body's vertical axis
};

class WheelMotion {
 public:
  // Advances every wheel by the frame's scaled time.
  void Update(const engine::World& world, float deltaTime);
  WheelPose Pose(const engine::MeshRenderer& wheel) const;
  // Forget all wheels (a new scene).
  void Reset() { wheels_.clear(); }

 private:
  struct State {
    WheelPose pose;
    bool seen = false;
  };
  std::unordered_map<const engine::MeshRenderer*, State> wheels_;
};

}  // namespace desktop
