// Bodies out of Box2D (Box2DPhysics.h): at rest, with a stand-in that calls
// them back when anything comes near, or waiting outside a crowd for room.

#include <algorithm>

#include "platform/physics/Box2DPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine::box2d {

namespace {

// Calls `f(b2Fixture*)` for each fixture whose box overlaps `box`; `f` returns
// false to stop.
template <class F>
void QueryFixtures(const b2World& world, const b2AABB& box, F&& f) {
  struct Query final : b2QueryCallback {
    F& f;
    explicit Query(F& f) : f(f) {}
    bool ReportFixture(b2Fixture* fixture) override { return f(fixture); }
  } query(f);
  world.QueryAABB(&query, box);
}

bool IsStandIn(const b2Fixture& f) { return f.GetFilterData().categoryBits == kStandInFixture; }
bool IsBodyFixture(const b2Fixture& f) { return f.GetFilterData().categoryBits == kBodyFixture; }
BodyData* StandInBody(b2Fixture& f) { return reinterpret_cast<BodyData*>(f.GetUserData().pointer); }

b2AABB Grown(b2AABB box, float by) {
  box.lowerBound -= b2Vec2(by, by);
  box.upperBound += b2Vec2(by, by);
  return box;
}

}  // namespace

b2AABB Box2DPhysics::BoundsOf(const b2Body& body) {
  b2AABB bounds;
  bounds.lowerBound = bounds.upperBound = body.GetPosition();
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
    bounds.Combine(box);
  }
  return bounds;
}

// --- at rest ----------------------------------------------------------------------------

// A dynamic body that Box2D has put to sleep may leave it when nothing holds
// it (a hinge, a body above it that carries it), nothing touches it (its
// stays must go on), and no other body stands within its stand-in: one asleep
// there could be woken and reach it before Box2D's broad phase looks again.
bool Box2DPhysics::MayRest(const BodyData& data) const {
  const b2Body& body = *data.body;
  if (body.GetType() != b2_dynamicBody || body.IsAwake() || data.joints > 0 || data.above) return false;
  for (const ColliderData* c : data.colliders)
    if (c->pairs > 0) return false;
  const b2AABB standIn = Grown(BoundsOf(body), kStandInMargin);
  bool alone = true;
  QueryFixtures(b2world_, standIn, [&](b2Fixture* f) {
    alone = !(IsBodyFixture(*f) && f->GetBody() != &body && b2TestOverlap(standIn, f->GetAABB(0)));
    return alone;
  });
  return alone;
}

void Box2DPhysics::Rest(BodyData& data) {
  b2AABB bounds = Grown(BoundsOf(*data.body), kStandInMargin);
  bool hasShape = data.body->GetFixtureList() != nullptr;
  KeepMassOf(data);
  DestroyBox2DBody(data);
  UnlistActive(data);
  data.state = BodyState::Resting;
  ++resting_;
  if (!hasShape) return;  // nothing can meet it: only a script calls it back
  data.standInChunk = &standIns_.Take();
  b2PolygonShape shape;
  b2Vec2 half = 0.5f * (bounds.upperBound - bounds.lowerBound);
  shape.SetAsBox(half.x, half.y, bounds.GetCenter(), 0);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  def.density = 0;
  def.filter.categoryBits = kStandInFixture;
  def.filter.maskBits = kBodyFixture;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&data);
  DestroyLeftBodies();  // before a new shape joins Box2D (LeaveBox2D)
  data.standIn = data.standInChunk->body->CreateFixture(&def);
}

void Box2DPhysics::DropStandIn(BodyData& data) {
  if (!data.standIn) return;
  quiet_ = true;
  data.standInChunk->body->DestroyFixture(data.standIn);
  quiet_ = false;
  standIns_.Leave(*data.standInChunk);
  data.standIn = nullptr;
  data.standInChunk = nullptr;
}

// Back into Box2D where it rested, awake, as a sleeping body is woken.
void Box2DPhysics::Wake(BodyData& data) {
  if (data.state != BodyState::Resting) return;
  DropStandIn(data);
  --resting_;
  MakeBox2DBody(data);
}

bool Box2DPhysics::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  bool standInA = IsStandIn(*a), standInB = IsStandIn(*b);
  if (!standInA && !standInB) return b2ContactFilter::ShouldCollide(a, b);
  // A moving body's fixture came near a resting body: it is back for the next
  // step, before the two can touch (Box2D is in the middle of its step: it
  // waits till then). A body asleep near it is no matter: it cannot be within
  // the stand-in (MayRest), and Box2D looks again once it moves.
  b2Fixture& other = standInA ? *b : *a;
  if (standInA != standInB && IsBodyFixture(other) && other.GetBody()->IsAwake()) {
    BodyData& resting = *StandInBody(standInA ? *a : *b);
    if (!resting.wakeQueued) {
      resting.wakeQueued = true;
      resting.wakeSlot = toWake_.size();
      toWake_.push_back(&resting);
    }
  }
  return false;
}

void Box2DPhysics::WakeQueued() {
  for (size_t i = 0; i < toWake_.size(); ++i) {
    if (!toWake_[i]) continue;  // it left the world since
    toWake_[i]->wakeQueued = false;
    Wake(*toWake_[i]);
  }
  toWake_.clear();
}

// Resting bodies whose stand-ins overlap `box` come back (something was put there).
void Box2DPhysics::WakeRestingNear(const b2AABB& box) {
  std::vector<BodyData*> found;
  QueryFixtures(b2world_, box, [&](b2Fixture* f) {
    if (IsStandIn(*f)) found.push_back(StandInBody(*f));
    return true;
  });
  for (BodyData* data : found) Wake(*data);
}

// Bodies at rest do not meet static shapes; one that moved onto them wakes
// them, those asleep in Box2D and those resting out of it.
void Box2DPhysics::WakeBodiesUnder(const b2Fixture& fixture) {
  QueryFixtures(b2world_, fixture.GetAABB(0), [](b2Fixture* f) {
    if (f->GetBody()->GetType() == b2_dynamicBody && !IsStandIn(*f)) f->GetBody()->SetAwake(true);
    return true;
  });
  if (resting_ > 0) WakeRestingNear(fixture.GetAABB(0));
}

// --- waiting outside a crowd ------------------------------------------------------------

// Whether `data`'s colliders, where its object stands, overlap kCrowd or more
// other bodies in Box2D. It may be in Box2D itself (just added) or not (waiting).
bool Box2DPhysics::Crowded(const BodyData& data) const {
  const GameObject& bodyObject = data.component->gameObject();
  b2Transform placement(data.synced.position, b2Rot(data.synced.angle));
  std::vector<const b2Body*> met;
  for (const ColliderData* c : data.colliders) {
    const auto& box = static_cast<const BoxCollider&>(*c->component);
    const GameObject& o = box.gameObject();
    Vec3 localCenter = bodyObject.transform().InverseTransformPoint(o.transform().TransformPoint(box.center));
    float localAngle = AngleOf(o.transform()) - AngleOf(bodyObject.transform());
    b2PolygonShape shape = BoxShape(box, ToB2(localCenter), localAngle);
    b2AABB bounds;
    shape.ComputeAABB(&bounds, placement, 0);
    QueryFixtures(b2world_, bounds, [&](b2Fixture* f) {
      const b2Body* other = f->GetBody();
      if (!IsBodyFixture(*f) || other == data.body || std::find(met.begin(), met.end(), other) != met.end()) return true;
      if (b2TestOverlap(&shape, 0, f->GetShape(), 0, placement, other->GetTransform())) met.push_back(other);
      return int(met.size()) < kCrowd;
    });
    if (int(met.size()) >= kCrowd) return true;
  }
  return false;
}

void Box2DPhysics::StartWaiting(BodyData& data) {
  KeepMassOf(data);
  DestroyBox2DBody(data);
  UnlistActive(data);
  data.state = BodyState::Waiting;
  data.stateSlot = waiting_.size();
  waiting_.push_back(&data);
}

void Box2DPhysics::StopWaiting(BodyData& data) {
  size_t at = data.stateSlot;
  waiting_[at] = waiting_.back();
  waiting_[at]->stateSlot = at;
  waiting_.pop_back();
}

// Bodies added since the last step: a dynamic one that stands in a crowd waits
// outside it; the others call back the resting bodies they were put on.
void Box2DPhysics::LookAtJoining() {
  for (BodyData* data : joining_) {
    if (!data) continue;  // it left the world since
    data->joining = false;
    if (data->state != BodyState::Active) continue;
    if (data->body->GetType() == b2_dynamicBody && Crowded(*data))
      StartWaiting(*data);
    else if (resting_ > 0)
      WakeRestingNear(BoundsOf(*data->body));
  }
  joining_.clear();
}

// A few waiting bodies, in turn, join where there is room for them now.
void Box2DPhysics::AdmitWaiting() {
  for (int tries = 0; tries < kAdmitPerStep && !waiting_.empty(); ++tries) {
    if (admitCursor_ >= waiting_.size()) admitCursor_ = 0;
    BodyData& data = *waiting_[admitCursor_];
    // Carried along by a parent, or put elsewhere: it joins where it stands now.
    data.synced = data.before = PoseOf(data.component->gameObject());
    if (Crowded(data)) {
      ++admitCursor_;
      continue;
    }
    StopWaiting(data);  // the last one takes its place, and is looked at next
    MakeBox2DBody(data);
    if (resting_ > 0) WakeRestingNear(BoundsOf(*data.body));
    ConnectWaitingJoints();
  }
}

}  // namespace engine::box2d
