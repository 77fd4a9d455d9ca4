#pragma once
// Scenery that keeps turning about its own axes (windmills, signs, a showroom
// camera). Rotation_yAxis, rotateZ_axis and cameraRotate differ only in their
// TurnRule.

#include "platform/engine/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

struct TurnRule {
  engine::Vec3 degrees;  // Euler angles per second, or per frame
  // Per second follows the frame time and so the time scale (still while
  // paused); per frame turns by the same angle whatever the frame time.
  bool perSecond;
};

class SceneryTurner : public engine::Behaviour {
 public:
  void Update() override;

 protected:
  explicit SceneryTurner(const TurnRule& rule) : rule_(rule) {}

 private:
  const TurnRule& rule_;
};

}  // namespace game
