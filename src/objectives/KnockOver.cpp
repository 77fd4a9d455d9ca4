#include "objectives/KnockOver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Schema.h"

namespace game {

namespace {
engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void KnockOver::OnCollisionEnter(engine::Collision& collision) {
  if (struck_) return;
  struck_ = true;
  // The way the other side came on: its own motion, else the way this cone now goes.
  engine::Vec3 push = collision.rigidbody ? Flat(collision.rigidbody->velocity()) : engine::Vec3{};
  if (push.Length() < 1e-3f) push = Flat(-collision.relativeVelocity);
  if (push.Length() < 1e-3f) push = Flat(transform().position() - collision.point);
  if (push.Length() > 1e-3f) pushedAlong_ = engine::Normalized(push);
}

// A step after the touch, so that both sides have heard of it first.
void KnockOver::FixedUpdate() {
  if (struck_ && !down_) Fall();
}

void KnockOver::Fall() {
  down_ = true;
  for (auto& c : gameObject().components())
    if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) collider->SetEnabled(false);
}

void KnockOver::Update() {
  if (!down_ || tipped_ >= 1 || !shape) return;
  tipped_ = tipSeconds > 0 ? std::min(1.0f, tipped_ + time().deltaTime() / tipSeconds) : 1.0f;
  // Over the way it was pushed: about the level axis across that way, in the cone's own axes.
  engine::Vec3 across = engine::Cross({0, 1, 0}, pushedAlong_);
  engine::Vec3 axis = transform().rotation().Inverse().Rotate(across);
  float eased = 1 - (1 - tipped_) * (1 - tipped_);  // falls fast, settles softly
  shape->transform().SetLocalRotation(engine::Quat::AxisAngle(axis, kLyingAngle * eased));
  shape->transform().SetLocalPosition({0, kLyingHeight * eased, 0});
}

void KnockOver::Describe(engine::Schema<KnockOver>& s) {
  s.Field("shape", &KnockOver::shape).Field("tipSeconds", &KnockOver::tipSeconds);
}

TRUCK_REGISTER(KnockOver)

}  // namespace game
