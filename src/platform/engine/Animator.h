#pragma once
// An animation controller that plays one motion while it is switched on: its
// target (its own object unless set) turns to `rotateTo` and moves by `moveBy`
// (both relative to where it stood when the motion began) over `duration`
// seconds of scaled time, then stays, or starts over when `loop` is set. When a
// motion ends, the colliders in `collidersOffAtEnd` are switched off (a barrier
// that has swung open no longer blocks the road).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Collider;

class Animator : public Component {
  TRUCK_COMPONENT(Animator)
 public:
  Ref<GameObject> target;
  Vec3 rotateTo;  // Euler degrees, added to the starting rotation
  Vec3 moveBy;
  float duration = 1.0f;
  bool loop = false;
  std::vector<Ref<Collider>> collidersOffAtEnd;

  // 0 at the start of the motion, 1 at its end.
  float progress() const { return progress_; }
  bool finished() const { return finished_; }

  void OnEnable() override;
  void Update() override;

  static void Describe(Schema<Animator>& s);

 private:
  GameObject& Target() { return target ? *target : gameObject(); }
  bool begun_ = false;
  bool finished_ = false;
  float progress_ = 0;
  Vec3 startPosition_;
  Quat startRotation_;
};

}  // namespace engine
