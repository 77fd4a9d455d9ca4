// Touching pairs and the events they send (Box2DPhysics.h): Box2D says when a
// contact begins and ends; after each step the world delivers enter, stay and
// exit from its own set of pairs.

#include <box2d/b2_distance.h>

#include "platform/engine/World.h"
#include "platform/physics/Box2DPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace engine::box2d {

namespace {

// Shapes this close (metres) still touch: a hand's width, a gap that the
// driving view hardly shows between a truck and a wall, and more than a truck
// drifts off a wall it presses against or swings away from it after a crash.
constexpr float kContactSkin = 0.2f;

// The gap between two shapes, their rounded skins included (0 when they overlap).
float ShapeDistance(const b2Shape& a, const b2Transform& ta, const b2Shape& b, const b2Transform& tb) {
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.transformA = ta;
  input.transformB = tb;
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance;
}

// The colliders of a contact, ordered by serial; none for a fixture that is no collider.
bool CollidersOf(b2Contact* contact, ColliderData*& a, ColliderData*& b) {
  a = reinterpret_cast<ColliderData*>(contact->GetFixtureA()->GetUserData().pointer);
  b = reinterpret_cast<ColliderData*>(contact->GetFixtureB()->GetUserData().pointer);
  if (!a || !b) return false;
  if (a->serial > b->serial) std::swap(a, b);
  return true;
}

}  // namespace

void Box2DPhysics::BeginContact(b2Contact* contact) {
  if (quiet_) return;
  ColliderData *a, *b;
  if (!CollidersOf(contact, a, b)) return;
  // Ended and begun again before the end was told, or kept across a change
  // of body type: it never stopped touching. Box2D reports it from now on.
  bool existed = pairs_.contains({a->serial, b->serial});
  Pair& pair = PairFor(a, b);
  pair.watched = false;
  pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  if (!existed) pair.began = true;
  pair.ended = false;
  pair.touching = true;
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  pair.point = contact->GetManifold()->pointCount > 0 ? manifold.points[0] : a->fixture->GetAABB(0).GetCenter();
}

void Box2DPhysics::EndContact(b2Contact* contact) {
  if (quiet_) return;
  ColliderData *a, *b;
  if (!CollidersOf(contact, a, b)) return;
  auto it = pairs_.find({a->serial, b->serial});
  if (it == pairs_.end()) return;
  if (it->second.began && stepping_) {
    ErasePair(it);  // began and ended within one step: nothing to report
    return;
  }
  // Drifted out of Box2D's contact by a hair: the shapes are looked at after the step.
  if (stepping_ && !it->second.trigger) {
    it->second.watched = true;
    return;
  }
  it->second.ended = true;
  it->second.touching = false;
}

// The pair of `a` and `b` (a's serial first), new or as it was.
Pair& Box2DPhysics::PairFor(ColliderData* a, ColliderData* b) {
  Pair& pair = pairs_[{a->serial, b->serial}];
  if (!pair.a) {
    ++a->pairs;
    ++b->pairs;
  }
  pair.a = a;
  pair.b = b;
  pair.colliderA = a->component;
  pair.colliderB = b->component;
  pair.lifeA = a->component->lifetime();
  pair.lifeB = b->component->lifetime();
  return pair;
}

std::map<PairKey, Pair>::iterator Box2DPhysics::ErasePair(std::map<PairKey, Pair>::iterator it) {
  --it->second.a->pairs;
  --it->second.b->pairs;
  return pairs_.erase(it);
}

void Box2DPhysics::ForgetPairsOf(const ColliderData* data) {
  if (data->pairs == 0) return;
  for (auto it = pairs_.begin(); it != pairs_.end();)
    it = (it->second.a == data || it->second.b == data) ? ErasePair(it) : std::next(it);
}

void Box2DPhysics::WatchPairsOf(const b2Body* body) {
  WatchPairs([body](const Pair& p) { return p.a->fixture->GetBody() == body || p.b->fixture->GetBody() == body; });
}

// After the step: a watched pair goes on touching while its shapes overlap
// (a trigger) or lie within the contact skin of each other (solid boxes).
void Box2DPhysics::TestWatchedPairs() {
  for (auto& [key, pair] : pairs_) {
    if (!pair.watched || pair.ended) continue;
    const b2Fixture& a = *pair.a->fixture;
    const b2Fixture& b = *pair.b->fixture;
    const b2Transform& ta = a.GetBody()->GetTransform();
    const b2Transform& tb = b.GetBody()->GetTransform();
    pair.touching = pair.trigger ? b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, ta, tb)
                                 : ShapeDistance(*a.GetShape(), ta, *b.GetShape(), tb) <= kContactSkin;
    pair.ended = !pair.touching;
  }
}

void Box2DPhysics::DeliverEvents() {
  if (pairs_.empty()) return;
  // Copy first: handlers may switch colliders off, which edits pairs_.
  events_.clear();
  for (auto& [key, pair] : pairs_) events_.push_back(pair);
  for (auto it = pairs_.begin(); it != pairs_.end();) it = it->second.ended ? ErasePair(it) : std::next(it);
  for (Pair& p : events_) {
    // A collider switched off by an earlier handler of this step reports no more.
    if (!p.lifeA->alive || !p.lifeB->alive || !p.colliderA->backendHandle || !p.colliderB->backendHandle) continue;
    Collider& a = *p.colliderA;
    Collider& b = *p.colliderB;
    if (p.began)
      Send(p, a, b, Phase::Enter);
    else if (p.ended)
      Send(p, a, b, Phase::Exit);
    else if (p.touching)
      Send(p, a, b, Phase::Stay);
  }
  events_.clear();  // let go of the colliders' lifetimes
}

void Box2DPhysics::Send(const Pair& p, Collider& a, Collider& b, Phase phase) {
  auto to = [&](Collider& self, Collider& other, const std::shared_ptr<detail::Lifetime>& selfLife,
                const std::shared_ptr<detail::Lifetime>& otherLife) {
    if (!selfLife->alive || !otherLife->alive) return;
    GameObject& receiver = self.gameObject();
    if (p.trigger) {
      if (phase == Phase::Enter) world_.SendTriggerEnter(receiver, other);
      if (phase == Phase::Stay) world_.SendTriggerStay(receiver, other);
      if (phase == Phase::Exit) world_.SendTriggerExit(receiver, other);
      return;
    }
    Collision c = Collision::With(other);
    c.point = FromB2(p.point, receiver.transform().position().y);
    if (Rigidbody* mine = self.attachedRigidbody()) c.relativeVelocity = Velocity(*mine);
    if (c.rigidbody) c.relativeVelocity = c.relativeVelocity - Velocity(*c.rigidbody);
    if (phase == Phase::Enter) world_.SendCollisionEnter(receiver, c);
    if (phase == Phase::Stay) world_.SendCollisionStay(receiver, c);
    if (phase == Phase::Exit) world_.SendCollisionExit(receiver, c);
  };
  to(a, b, p.lifeA, p.lifeB);
  to(b, a, p.lifeB, p.lifeA);
}

}  // namespace engine::box2d
