/*
 * Each frame adds a rotation step; at 50 degrees per second, a 0.02 s frame turns 1 degree.
 */
#include "objectives/SceneryTurner.h"

#include "platform/engine/Time.h"
#include "platform/core/Transform.h"

namespace game {

void SceneryTurner::Update() {
  float scale = rule_.perSecond ? time().deltaTime() : 1.0f;
  transform().Rotate(rule_.degrees * scale);
}

}  // namespace game
