/*
 * Plays a motion by advancing a progress from 0 to 1 and setting the target's local placement from
 * the recorded start each time, so rounding errors do not add up over frames.
 */
#include "platform/engine/Animator.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/core/Schema.h"

namespace engine {

void Animator::OnEnable() {
  if (begun_) return;  // switching it on again resumes the motion
  begun_ = true;
  startPosition_ = Target().transform().localPosition();
  startRotation_ = Target().transform().localRotation();
}

void Animator::Update() {
  if (finished_) return;
  // With a duration of 2 and a deltaTime of 0.5 the step is 0.25, so four updates finish the
  // motion; a duration of zero or less finishes it in one.
  float step = duration > 0 ? world().time().deltaTime() / duration : 1.0f;
  progress_ = std::min(1.0f, progress_ + step);
  Transform& t = Target().transform();
  t.SetLocalPosition(startPosition_ + moveBy * progress_);
  t.SetLocalRotation(startRotation_ * Quat::Euler(rotateTo * progress_));
  if (progress_ < 1.0f) return;
  // Reached only once the end placement has been set.
  for (auto& collider : collidersOffAtEnd)
    if (collider) collider->SetEnabled(false);
  if (loop)
    progress_ = 0;
  else
    finished_ = true;
}

void Animator::Describe(Schema<Animator>& s) {
  s.Field("target", &Animator::target)
      .Field("rotateTo", &Animator::rotateTo)
      .Field("moveBy", &Animator::moveBy)
      .Field("duration", &Animator::duration)
      .Field("loop", &Animator::loop)
      .Field("collidersOffAtEnd", &Animator::collidersOffAtEnd);
}

TRUCK_REGISTER(Animator)

}  // namespace engine
