// The physics world on Box2D: bodies, colliders, joints and the step (the
// design: Box2DPhysics.h).

#include "platform/physics/Box2DPhysics.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace box2d {

namespace {

int DepthOf(const GameObject& o) {
  int depth = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

bool ByObject(const std::pair<const GameObject*, size_t>& a, const std::pair<const GameObject*, size_t>& b) {
  return std::less<const GameObject*>()(a.first, b.first);
}

// Takes `item` out of `list`, where it sits at `item->*slot`; the last one takes its place.
template <class T>
void SwapOut(std::vector<T*>& list, T* item, size_t T::*slot) {
  size_t at = item->*slot;
  list[at] = list.back();
  list[at]->*slot = at;
  list.pop_back();
}

}  // namespace

FixtureChunk& FixtureChunks::Take() {
  if (withRoom_.empty()) {
    auto chunk = std::make_unique<FixtureChunk>();
    b2BodyDef def;
    def.type = type_;
    def.awake = false;
    chunk->body = world_.CreateBody(&def);
    withRoom_.push_back(chunk.get());
    chunks_.push_back(std::move(chunk));
  }
  FixtureChunk& chunk = *withRoom_.back();
  if (++chunk.fixtures == kChunkFixtures) {
    chunk.hasRoom = false;
    withRoom_.pop_back();
  }
  return chunk;
}

void FixtureChunks::Leave(FixtureChunk& chunk) {
  --chunk.fixtures;
  if (chunk.hasRoom) return;
  chunk.hasRoom = true;
  withRoom_.push_back(&chunk);
}

Box2DPhysics::Box2DPhysics(World& world)
    : world_(world), b2world_(b2Vec2(0, 0)), ground_(b2world_, b2_staticBody), standIns_(b2world_, b2_dynamicBody) {
  b2world_.SetContactListener(this);
  b2world_.SetContactFilter(this);
}

Box2DPhysics::~Box2DPhysics() {
  quiet_ = true;
  b2world_.SetContactListener(nullptr);
  b2world_.SetContactFilter(nullptr);
}

// --- placements ---------------------------------------------------------------------

// `object` or a parent of it moved, and static colliders or bodies sit on it or under it.
void Box2DPhysics::PlacementChanged(GameObject& object) {
  if (writingBack_ || object.placementWatchers() == 0) return;
  for (auto& c : object.components()) {
    if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->backendHandle) {
      auto* data = static_cast<ColliderData*>(collider->backendHandle);
      if (data->isStatic() && !data->moved) {
        data->moved = true;
        data->movedSlot = movedStatics_.size();
        movedStatics_.push_back(data);
      }
    } else if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->backendHandle) {
      auto* data = static_cast<BodyData*>(rb->backendHandle);
      if (!data->moved) {
        data->moved = true;
        data->movedSlot = movedBodies_.size();
        movedBodies_.push_back(data);
        if (data->motionSlot != BodyData::kNoMotion) motions_[data->motionSlot].placedSince = true;
      }
      writeOrderDirty_ = true;  // it may have a new parent
    }
  }
  for (GameObject* child : object.children()) PlacementChanged(*child);
}

// --- bodies -------------------------------------------------------------------------

b2BodyType Box2DPhysics::TypeFor(const Rigidbody& rb) const {
  if (rb.bodyType == BodyType::Static) return b2_staticBody;
  return rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
}

// The body that `c` belongs to, if any.
BodyData* Box2DPhysics::BodyFor(const Collider& c) {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->backendHandle) return static_cast<BodyData*>(rb->backendHandle);
  return nullptr;
}

void Box2DPhysics::AddBody(Rigidbody& rb) {
  if (rb.backendHandle) return;
  GameObject& o = rb.gameObject();
  auto owned = std::make_unique<BodyData>();
  BodyData& data = *owned;
  data.component = &rb;
  data.synced = data.before = PoseOf(o);
  data.slot = bodies_.size();
  rb.backendHandle = &data;
  bodies_.push_back(std::move(owned));
  o.WatchPlacement(+1);
  MakeBox2DBody(data);
  RebuildCollidersUnder(o);
  // Its colliders may join after it (a later component, a child object): it
  // is looked at before the next step, with all of them.
  data.joining = true;
  data.joiningSlot = joining_.size();
  joining_.push_back(&data);
  ConnectWaitingJoints();
}

void Box2DPhysics::RemoveBody(Rigidbody& rb) {
  auto* data = static_cast<BodyData*>(rb.backendHandle);
  if (!data) return;
  // Colliders on this body leave with it; live ones come back as static parts
  // (or parts of a body above) before the next step (ReattachOrphans).
  std::vector<Collider*>& orphans = leavingColliders_;
  orphans.clear();
  for (ColliderData* c : data->colliders) orphans.push_back(c->component);
  if (data->state == BodyState::Resting) DropStandIn(*data);
  for (Collider* c : orphans) Forget(*c, true);
  switch (data->state) {
    case BodyState::Active:
      LeaveBox2D(*data);
      UnlistActive(*data);
      break;
    case BodyState::Resting:
      --resting_;
      break;
    case BodyState::Waiting:
      StopWaiting(*data);
      break;
  }
  // A gap in the lists that the next step goes through in order: a scene's
  // unload takes out thousands of bodies, each in constant time.
  if (data->moved) movedBodies_[data->movedSlot] = nullptr;
  if (data->wakeQueued) toWake_[data->wakeSlot] = nullptr;
  if (data->joining) joining_[data->joiningSlot] = nullptr;
  ForgetMotion(*data);
  writeOrderDirty_ = true;  // it may have been over another
  rb.gameObject().WatchPlacement(-1);
  rb.backendHandle = nullptr;
  size_t slot = data->slot;
  std::swap(bodies_[slot], bodies_.back());
  bodies_[slot]->slot = slot;
  bodies_.pop_back();
  for (Collider* c : orphans)
    if (c->isActiveAndEnabled()) orphans_.emplace_back(c);
}

// Box2D keeps each new shape in a list that every shape taken out is searched
// for, until a step clears it; bodies that leave one by one while their
// colliders stay (each of those a new shape) would make that a search of all
// the others each time. So the colliders of bodies that left come back
// together, after the bodies' Box2D bodies have gone.
void Box2DPhysics::ReattachOrphans() {
  std::vector<Ref<Collider>> orphans;
  orphans.swap(orphans_);
  for (const Ref<Collider>& c : orphans)
    if (c && !c->backendHandle && c->isActiveAndEnabled()) AddCollider(*c);
}

// The picture draws the last step's motions in any order; the last one takes
// the leaving body's place, and nothing there points at its object any more.
void Box2DPhysics::ForgetMotion(BodyData& data) {
  size_t at = data.motionSlot;
  if (at == BodyData::kNoMotion) return;
  motions_[at] = motions_.back();
  motions_.pop_back();
  lastMoved_[at] = lastMoved_.back();
  lastMoved_[at]->motionSlot = at;
  lastMoved_.pop_back();
  data.motionSlot = BodyData::kNoMotion;
  motionsByObjectStale_ = true;
}

const PhysicsWorld::StepMotion* Box2DPhysics::LastStepMotionOf(const GameObject& object) const {
  if (motions_.empty()) return nullptr;
  if (motionsByObjectStale_) {
    motionsByObject_.clear();
    for (size_t i = 0; i < motions_.size(); ++i) motionsByObject_.emplace_back(motions_[i].object, i);
    std::sort(motionsByObject_.begin(), motionsByObject_.end(), ByObject);
    motionsByObjectStale_ = false;
  }
  auto it = std::lower_bound(motionsByObject_.begin(), motionsByObject_.end(), std::pair{&object, size_t(0)}, ByObject);
  return it != motionsByObject_.end() && it->first == &object ? &motions_[it->second] : nullptr;
}

void Box2DPhysics::Refresh(Rigidbody& rb) {
  auto* data = static_cast<BodyData*>(rb.backendHandle);
  if (!data || data->state == BodyState::Waiting) return;  // a waiting body joins as it then is
  if (data->state == BodyState::Resting) Wake(*data);
  // Box2D ends the body's contacts as it changes type; its overlaps go on.
  if (data->body->GetType() != TypeFor(rb)) {
    DestroyLeftBodies();  // its shapes join Box2D's list of moved shapes
    WatchPairsOf(data->body);
    quiet_ = true;
    data->body->SetType(TypeFor(rb));
    quiet_ = false;
  }
  // Box2D works the mass out afresh from the fixtures' densities when a body
  // turns dynamic again; it must go on weighing what its Rigidbody says.
  UpdateMass(*data);
  if (rb.isKinematic()) {
    data->body->SetLinearVelocity({0, 0});
    data->body->SetAngularVelocity(0);
  }
  data->body->SetAwake(true);
}

// A Box2D body for `data` where its object last stood, with the fixtures of
// its colliders; listed among the active bodies.
void Box2DPhysics::MakeBox2DBody(BodyData& data) {
  const Rigidbody& rb = *data.component;
  b2BodyDef def;
  def.type = TypeFor(rb);
  def.position = data.synced.position;
  def.angle = data.synced.angle;
  def.linearDamping = rb.linearDamping;
  def.angularDamping = rb.angularDamping;
  def.bullet = false;
  data.body = b2world_.CreateBody(&def);
  data.body->GetUserData().pointer = reinterpret_cast<uintptr_t>(&data);
  data.state = BodyState::Active;
  for (ColliderData* c : data.colliders) AttachToBody(*c, data);
  if (!data.colliders.empty()) UpdateMass(data);
  ListActive(data);
}

// The Box2D body goes; `data` keeps its colliders, without fixtures.
void Box2DPhysics::DestroyBox2DBody(BodyData& data) {
  if (data.joints > 0) DisconnectJointsOf(data.body);
  for (ColliderData* c : data.colliders) {
    ForgetPairsOf(c);
    c->fixture = nullptr;
  }
  quiet_ = true;
  b2world_.DestroyBody(data.body);
  quiet_ = false;
  data.body = nullptr;
}

// A body that leaves the world takes its Box2D body out of play at once (its
// hinges, pairs and records go now) but destroys it with the others before the
// next step: a scene's unload takes its bodies out one by one between other
// work, when Box2D's structures are cold every time, and together they go four
// to five times faster. They go before any new shape joins Box2D too: Box2D
// lists the shapes added or moved since its last step, and searches that list
// for every shape taken out, so the bodies of a scene unloaded, destroyed
// after the next scene's thousands of shapes were added, would each search
// them all.
void Box2DPhysics::LeaveBox2D(BodyData& data) {
  if (data.joints > 0) DisconnectJointsOf(data.body);
  for (ColliderData* c : data.colliders) {
    ForgetPairsOf(c);
    c->fixture = nullptr;
  }
  for (b2Fixture* f = data.body->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
  data.body->GetUserData().pointer = 0;
  leaving_.push_back(data.body);
  data.body = nullptr;
}

void Box2DPhysics::DestroyLeftBodies() {
  if (leaving_.empty()) return;
  quiet_ = true;
  for (b2Body* body : leaving_) b2world_.DestroyBody(body);
  quiet_ = false;
  leaving_.clear();
}

// What the accessors answer while the body is out of Box2D.
void Box2DPhysics::KeepMassOf(BodyData& data) {
  data.localCenter = data.body->GetLocalCenter();
  data.inertia = data.body->GetInertia() - data.body->GetMass() * b2Dot(data.localCenter, data.localCenter);
}

void Box2DPhysics::ListActive(BodyData& data) {
  data.stateSlot = active_.size();
  active_.push_back(&data);
  writeOrderDirty_ = true;
}

void Box2DPhysics::UnlistActive(BodyData& data) {
  SwapOut(active_, &data, &BodyData::stateSlot);
  writeOrderDirty_ = true;
}

// Parents first: each body's depth and the nearest body over it, worked out
// again only when the active bodies or their parents changed.
void Box2DPhysics::UpdateWriteOrder() {
  if (!writeOrderDirty_) return;
  writeOrderDirty_ = false;
  for (BodyData* data : active_) {
    const GameObject& o = data->component->gameObject();
    data->depth = DepthOf(o);
    data->above = nullptr;
    for (const GameObject* p = o.parent(); p && !data->above; p = p->parent())
      if (auto* rb = p->GetComponent<Rigidbody>(); rb && rb->backendHandle) data->above = static_cast<BodyData*>(rb->backendHandle);
  }
  std::stable_sort(active_.begin(), active_.end(), [](const BodyData* a, const BodyData* b) { return a->depth < b->depth; });
  for (size_t i = 0; i < active_.size(); ++i) active_[i]->stateSlot = i;
}

// --- joints -------------------------------------------------------------------------

void Box2DPhysics::AddJoint(HingeJoint& hinge) {
  if (hinge.backendHandle) return;
  auto data = std::make_unique<JointData>(JointData{&hinge});
  hinge.backendHandle = data.get();
  Connect(*data);
  joints_.push_back(std::move(data));
}

void Box2DPhysics::RemoveJoint(HingeJoint& hinge) {
  auto* data = static_cast<JointData*>(hinge.backendHandle);
  if (!data) return;
  Disconnect(*data);
  hinge.backendHandle = nullptr;
  joints_.erase(std::remove_if(joints_.begin(), joints_.end(), [&](auto& j) { return j.get() == data; }), joints_.end());
}

float Box2DPhysics::JointAngle(const HingeJoint& hinge) const {
  auto* data = static_cast<JointData*>(hinge.backendHandle);
  return data && data->joint ? -data->joint->GetJointAngle() * kRadToDeg : 0.0f;
}

void Box2DPhysics::Connect(JointData& data) {
  HingeJoint& hinge = *data.component;
  Rigidbody* own = hinge.body();
  Rigidbody* other = hinge.connectedBody.get();
  if (data.joint || !own || !other || own == other || !own->backendHandle || !other->backendHandle) return;
  auto* ownData = static_cast<BodyData*>(own->backendHandle);
  auto* otherData = static_cast<BodyData*>(other->backendHandle);
  // A waiting body is not in the world yet; a resting one comes back for it.
  if (ownData->state == BodyState::Waiting || otherData->state == BodyState::Waiting) return;
  if (ownData->state == BodyState::Resting) Wake(*ownData);
  if (otherData->state == BodyState::Resting) Wake(*otherData);
  b2Body* bodyB = ownData->body;
  b2Body* bodyA = otherData->body;
  b2RevoluteJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorB = ToB2(hinge.anchor);
  def.localAnchorA = bodyA->GetLocalPoint(bodyB->GetWorldPoint(def.localAnchorB));
  def.referenceAngle = 0;  // straight means the same heading (see HingeJoint.h)
  def.enableLimit = hinge.useLimits;
  // Box2D angles turn the other way round from headings.
  def.lowerAngle = -hinge.upperAngle * kDegToRad;
  def.upperAngle = -hinge.lowerAngle * kDegToRad;
  def.collideConnected = hinge.enableCollision;
  data.joint = static_cast<b2RevoluteJoint*>(b2world_.CreateJoint(&def));
  ++ownData->joints;
  ++otherData->joints;
  hinge.joined = true;
}

void Box2DPhysics::Disconnect(JointData& data) {
  if (!data.joint) return;
  for (b2Body* body : {data.joint->GetBodyA(), data.joint->GetBodyB()})
    --reinterpret_cast<BodyData*>(body->GetUserData().pointer)->joints;
  b2world_.DestroyJoint(data.joint);
  data.joint = nullptr;
  data.component->joined = false;
}

void Box2DPhysics::ConnectWaitingJoints() {
  for (auto& data : joints_) Connect(*data);
}

void Box2DPhysics::DisconnectJointsOf(b2Body* body) {
  for (auto& data : joints_)
    if (data->joint && (data->joint->GetBodyA() == body || data->joint->GetBodyB() == body)) Disconnect(*data);
}

// --- colliders ------------------------------------------------------------------------

void Box2DPhysics::AddCollider(Collider& c) {
  if (c.backendHandle) return;
  auto* box = dynamic_cast<BoxCollider*>(&c);
  if (!box) return;
  auto data = std::make_unique<ColliderData>();
  data->component = &c;
  data->serial = nextSerial_++;
  data->slot = colliders_.size();
  c.backendHandle = data.get();
  ColliderData& added = *data;
  colliders_.push_back(std::move(data));
  Attach(added, *box);
}

void Box2DPhysics::RemoveCollider(Collider& c) { Forget(c, false); }

void Box2DPhysics::Forget(Collider& c, bool bodyLeaving) {
  auto* data = static_cast<ColliderData*>(c.backendHandle);
  if (!data) return;
  DetachCollider(c, bodyLeaving);
  // The last one takes its place in the list.
  size_t slot = data->slot;
  std::swap(colliders_[slot], colliders_.back());
  colliders_[slot]->slot = slot;
  colliders_.pop_back();
}

void Box2DPhysics::Refresh(Collider& c) {
  if (auto* data = static_cast<ColliderData*>(c.backendHandle); data && data->fixture) {
    // Changing a fixture's sensor flag does not re-run its contacts; rebuild it.
    RemoveCollider(c);
    AddCollider(c);
  }
}

void Box2DPhysics::Attach(ColliderData& data, BoxCollider& box) {
  if (BodyData* owner = BodyFor(box)) {
    if (owner->state == BodyState::Resting) Wake(*owner);
    data.owner = owner;
    owner->colliders.push_back(&data);
    if (owner->body) {
      AttachToBody(data, *owner);
      UpdateMass(*owner);
    }
    return;
  }
  // A static collider: laid out in world coordinates on a shared body.
  GameObject& o = box.gameObject();
  data.synced = PoseOf(o);
  b2Transform placement(data.synced.position, b2Rot(data.synced.angle));
  data.chunk = &ground_.Take();
  MakeFixture(data, data.chunk->body, BoxShape(box, b2Mul(placement, ToB2(box.center)), data.synced.angle));
  o.WatchPlacement(+1);
}

// A fixture of `owner`'s Box2D body for a collider of it, placed where its
// object now stands relative to the body's object.
void Box2DPhysics::AttachToBody(ColliderData& data, BodyData& owner) {
  const auto& box = static_cast<const BoxCollider&>(*data.component);
  const GameObject& o = box.gameObject();
  const GameObject& bodyObject = owner.component->gameObject();
  Vec3 localCenter = bodyObject.transform().InverseTransformPoint(o.transform().TransformPoint(box.center));
  float localAngle = AngleOf(o.transform()) - AngleOf(bodyObject.transform());
  MakeFixture(data, owner.body, BoxShape(box, ToB2(localCenter), localAngle));
}

b2PolygonShape Box2DPhysics::BoxShape(const BoxCollider& box, b2Vec2 center, float angle) {
  b2PolygonShape shape;
  float hx = std::max(0.01f, std::fabs(box.size.x) * 0.5f);
  float hz = std::max(0.01f, std::fabs(box.size.z) * 0.5f);
  shape.SetAsBox(hx, hz, center, angle);
  return shape;
}

void Box2DPhysics::MakeFixture(ColliderData& data, b2Body* body, const b2PolygonShape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = data.component->isTrigger();
  def.density = 1.0f;
  def.friction = 0.4f;
  def.restitution = 0.0f;  // nothing bounces (Box2DPhysics.h)
  def.filter.categoryBits = body->GetType() == b2_staticBody ? kLevelFixture : kBodyFixture;
  def.filter.maskBits = kLevelFixture | kBodyFixture;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&data);
  DestroyLeftBodies();  // before a new shape joins the list they would be searched in
  data.fixture = body->CreateFixture(&def);
}

// A static collider that moved gets a static body of its own, placed where its
// object now is; Box2D's contact with it goes, its overlaps stay.
void Box2DPhysics::GiveOwnBody(ColliderData& data) {
  WatchPairs([&](const Pair& p) { return p.a == &data || p.b == &data; });
  quiet_ = true;
  data.chunk->body->DestroyFixture(data.fixture);
  quiet_ = false;
  ground_.Leave(*data.chunk);
  data.chunk = nullptr;
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = data.synced.position;
  def.angle = data.synced.angle;
  data.ownBody = b2world_.CreateBody(&def);
  const auto& box = static_cast<const BoxCollider&>(*data.component);
  MakeFixture(data, data.ownBody, BoxShape(box, ToB2(box.center), 0));
}

// `bodyLeaving`: the collider's body is leaving the world, and takes its
// colliders with it (nothing to wake or weigh).
void Box2DPhysics::DetachCollider(Collider& c, bool bodyLeaving) {
  auto* data = static_cast<ColliderData*>(c.backendHandle);
  if (!data) return;
  if (BodyData* owner = data->owner) {
    // A resting body comes back to lose a part, and weighs what is left.
    if (!bodyLeaving && owner->state == BodyState::Resting) Wake(*owner);
    std::erase(owner->colliders, data);
    data->owner = nullptr;
  }
  ForgetPairsOf(data);
  if (data->moved) {
    movedStatics_[data->movedSlot] = nullptr;  // a gap, as for bodies (RemoveBody)
    data->moved = false;
  }
  if (data->isStatic()) c.gameObject().WatchPlacement(-1);
  // A leaving body's fixtures go with its Box2D body.
  if (bodyLeaving) data->fixture = nullptr;
  if (data->fixture) {
    b2Body* body = data->fixture->GetBody();
    quiet_ = true;
    body->DestroyFixture(data->fixture);
    quiet_ = false;
    data->fixture = nullptr;
    if (auto* owner = reinterpret_cast<BodyData*>(body->GetUserData().pointer)) UpdateMass(*owner);
  }
  if (data->chunk) {
    ground_.Leave(*data->chunk);
    data->chunk = nullptr;
  }
  if (data->ownBody) {
    quiet_ = true;
    b2world_.DestroyBody(data->ownBody);
    quiet_ = false;
    data->ownBody = nullptr;
  }
  c.backendHandle = nullptr;
}

// A body weighs what its Rigidbody says, spread over its solid boxes.
void Box2DPhysics::UpdateMass(BodyData& data) {
  b2Body* body = data.body;
  if (!body || body->GetType() == b2_staticBody) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(f->IsSensor() ? 0.0f : 1.0f);
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  if (md.mass <= 0) return;
  float scale = std::max(0.001f, data.component->mass) / md.mass;
  md.mass *= scale;
  md.I *= scale;
  body->SetMassData(&md);
}

void Box2DPhysics::RebuildCollidersUnder(GameObject& o) {
  std::vector<Collider*> found;
  Collect(o, found);
  for (Collider* c : found)
    if (c->isActiveAndEnabled()) {
      RemoveCollider(*c);
      AddCollider(*c);
    }
}

void Box2DPhysics::Collect(GameObject& o, std::vector<Collider*>& out) {
  for (auto& c : o.components())
    if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->alive()) out.push_back(collider);
  for (GameObject* child : o.children()) Collect(*child, out);
}

// --- stepping -------------------------------------------------------------------------

void Box2DPhysics::Step(float seconds) {
  ++steps_;
  DestroyLeftBodies();
  ReattachOrphans();
  TakeOverMovedPlacements();
  LookAtJoining();
  AdmitWaiting();
  for (auto& [key, pair] : pairs_) pair.began = false;
  stepping_ = true;
  b2world_.Step(seconds, 8, 3);
  stepping_ = false;
  WakeQueued();
  WriteBackPlacements();
  TestWatchedPairs();
  DeliverEvents();
}

// Scripts place objects by their transform; a body follows when its object was
// moved (the object said so) to a placement other than the one physics last
// gave it. The picture does not blend such a move: it shows the new placement.
void Box2DPhysics::TakeOverMovedPlacements() {
  for (size_t i = 0; i < movedBodies_.size(); ++i) {
    if (!movedBodies_[i]) continue;  // it left the world since
    BodyData& data = *movedBodies_[i];
    data.moved = false;
    Pose now = PoseOf(data.component->gameObject());
    if (now == data.synced) continue;
    data.synced = data.before = now;
    if (data.state == BodyState::Waiting) continue;  // it joins where it then stands
    if (data.state == BodyState::Resting) Wake(data);
    data.body->SetTransform(now.position, now.angle);
    data.body->SetAwake(true);
    if (resting_ > 0) WakeRestingNear(BoundsOf(*data.body));
  }
  movedBodies_.clear();
  // Static colliders only when their objects said that they moved.
  for (ColliderData* data : movedStatics_) {
    if (!data) continue;  // it left the world since
    data->moved = false;
    Pose now = PoseOf(data->component->gameObject());
    if (now == data->synced) continue;
    data->synced = now;
    if (data->chunk)
      GiveOwnBody(*data);
    else
      data->ownBody->SetTransform(now.position, now.angle);
    WakeBodiesUnder(*data->fixture);
  }
  movedStatics_.clear();
}

// Only bodies in Box2D can have moved; those asleep are passed over (and rest,
// if they may), unless a parent written just before carried them along.
void Box2DPhysics::WriteBackPlacements() {
  UpdateWriteOrder();
  for (BodyData* data : lastMoved_) data->motionSlot = BodyData::kNoMotion;
  lastMoved_.clear();
  motions_.clear();
  motionsByObjectStale_ = true;
  toRest_.clear();
  writingBack_ = true;
  for (BodyData* data : active_) {
    b2Body* body = data->body;
    if (body->GetType() == b2_staticBody) continue;
    bool carried = data->above && data->above->movedAtStep == steps_;
    Pose pose{body->GetPosition(), body->GetAngle()};
    if (!carried && (!body->IsAwake() || pose == data->synced)) {
      if (!body->IsAwake() && MayRest(*data)) toRest_.push_back(data);
      continue;
    }
    Transform& t = data->component->gameObject().transform();
    t.SetPosition(FromB2(pose.position, t.position().y));
    t.SetRotation(Quat::Yaw(YawOf(pose.angle)));
    data->before = data->synced;
    data->synced = PoseOf(data->component->gameObject());
    data->movedAtStep = steps_;
    data->motionSlot = lastMoved_.size();
    lastMoved_.push_back(data);
    float y = t.position().y;
    motions_.push_back({&data->component->gameObject(), FromB2(data->before.position, y),
                        FromB2(data->synced.position, y), YawOf(data->before.angle), YawOf(data->synced.angle)});
  }
  writingBack_ = false;
  for (BodyData* data : toRest_) Rest(*data);
}

Box2DPhysics::BodyCounts Box2DPhysics::CountBodies() const {
  return {int(active_.size()), int(resting_), int(waiting_.size())};
}

// --- body state -----------------------------------------------------------------------

namespace {

BodyData* DataOf(const Rigidbody& rb) { return static_cast<BodyData*>(rb.backendHandle); }

}  // namespace

Vec3 Box2DPhysics::Velocity(const Rigidbody& rb) const {
  auto* d = DataOf(rb);
  return d && d->body ? FromB2(d->body->GetLinearVelocity()) : Vec3{};
}

// Setting a body at rest going, pushing it or turning it calls it back first,
// as Box2D wakes a sleeping body (a zero velocity wakes nothing, a force does).
void Box2DPhysics::SetVelocity(Rigidbody& rb, Vec3 v) {
  auto* d = DataOf(rb);
  if (!d) return;
  if (d->state == BodyState::Resting && (v.x != 0 || v.z != 0)) Wake(*d);
  if (d->body) d->body->SetLinearVelocity(ToB2(v));
}

float Box2DPhysics::AngularVelocity(const Rigidbody& rb) const {
  auto* d = DataOf(rb);
  return d && d->body ? -d->body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void Box2DPhysics::SetAngularVelocity(Rigidbody& rb, float degreesPerSecond) {
  auto* d = DataOf(rb);
  if (!d) return;
  if (d->state == BodyState::Resting && degreesPerSecond != 0) Wake(*d);
  if (d->body) d->body->SetAngularVelocity(-degreesPerSecond * kDegToRad);
}

void Box2DPhysics::ApplyForce(Rigidbody& rb, Vec3 force, std::optional<Vec3> point) {
  auto* d = DataOf(rb);
  if (!d) return;
  if (d->state == BodyState::Resting) Wake(*d);
  if (!d->body || d->body->GetType() != b2_dynamicBody) return;
  if (point)
    d->body->ApplyForce(ToB2(force), ToB2(*point), true);
  else
    d->body->ApplyForceToCenter(ToB2(force), true);
}

void Box2DPhysics::ApplyTorque(Rigidbody& rb, float newtonMetres) {
  auto* d = DataOf(rb);
  if (!d) return;
  if (d->state == BodyState::Resting) Wake(*d);
  if (d->body && d->body->GetType() == b2_dynamicBody) d->body->ApplyTorque(-newtonMetres, true);
}

Vec3 Box2DPhysics::PointVelocity(const Rigidbody& rb, Vec3 point) const {
  auto* d = DataOf(rb);
  return d && d->body ? FromB2(d->body->GetLinearVelocityFromWorldPoint(ToB2(point))) : Vec3{};
}

Vec3 Box2DPhysics::CenterOfMass(const Rigidbody& rb) const {
  Vec3 position = rb.gameObject().transform().position();
  auto* d = DataOf(rb);
  if (!d) return position;
  if (d->body) return FromB2(d->body->GetWorldCenter(), position.y);
  b2Transform placement(d->synced.position, b2Rot(d->synced.angle));
  return FromB2(b2Mul(placement, d->localCenter), position.y);
}

float Box2DPhysics::Inertia(const Rigidbody& rb) const {
  auto* d = DataOf(rb);
  if (!d) return 0;
  if (!d->body) return d->inertia;
  // Box2D gives the inertia about the body's origin; move it to the centre of mass.
  b2Vec2 c = d->body->GetLocalCenter();
  return d->body->GetInertia() - d->body->GetMass() * b2Dot(c, c);
}

}  // namespace box2d

std::unique_ptr<PhysicsWorld> CreateBox2DPhysics(World& world) { return std::make_unique<box2d::Box2DPhysics>(world); }

}  // namespace engine
