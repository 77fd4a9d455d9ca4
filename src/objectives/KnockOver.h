#pragma once
// A cone that a vehicle knocks over. Its first touch by any body (the truck, a
// trailer) counts as the touch it is, and in the next step the cone falls over
// the way it was pushed and lies on the ground, where it stops nothing more: a
// truck that meets a cone is never held by it, and one crash into a cone is one
// touch of it, however the truck moves on.
//
// The cone is a light body of its own, so the truck shoves it aside instead of
// stopping dead against it; once down it slides to a stop on its own damping.
// `shape` (a child that carries the drawn cone) tips over in `tipSeconds` of
// game time about its foot and settles on its side.

#include "platform/engine/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class KnockOver : public engine::Behaviour {
  TRUCK_COMPONENT(KnockOver)
 public:
  engine::Ref<engine::GameObject> shape;
  float tipSeconds = 0.3f;

  static constexpr float kLyingAngle = 80;    // degrees off upright, resting on its rim
  static constexpr float kLyingHeight = 0.2f;  // m the shape rises to lie on its side

  void OnCollisionEnter(engine::Collision& collision) override;
  void FixedUpdate() override;
  void Update() override;

  bool struck() const { return struck_; }
  bool down() const { return down_; }

  static void Describe(engine::Schema<KnockOver>& s);

 private:
  void Fall();

  bool struck_ = false;
  bool down_ = false;
  engine::Vec3 pushedAlong_{0, 0, 1};  // world, in the ground plane
  float tipped_ = 0;                   // 0 upright to 1 lying
};

}  // namespace game
