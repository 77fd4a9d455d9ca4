// The physics world on Box2D. Levels are flat, so the world is Box2D's plane laid
// on the ground: a world point (x, y, z) is (x, z) in Box2D, and a heading (yaw)
// of psi degrees is a Box2D angle of -psi radians (Box2D turns counter-clockwise,
// a yaw turns +z towards +x). An object's own x and z axes are then exactly its
// body's local Box2D axes.
//
// Hinges are Box2D revolute joints between two bodies. Box2D destroys a joint
// with either of its bodies, so the backend takes a joint out itself before a
// body leaves and makes it again when both bodies are back.
//
// Bodies may sit under other bodies (a trailer under its tractor). Placements
// are written back parents first, so that a child's world placement is worked
// out from its parent's new one and is not mistaken for a script's move.
//
// Static colliders (those without a body) are fixtures of a few shared static
// bodies, laid out in world coordinates, a chunk of them to a body: a level's
// thousands of cones then cost a step nothing (Box2D walks its bodies several
// times a step), and taking one out walks one chunk's fixtures, not them all.
// A static collider is looked at only when its object or a parent moved (the
// object tells the physics world, GameObject::WatchPlacement): then it gets a
// static body of its own, which later moves simply follow.
//
// Events: Box2D reports the beginning and end of contacts during a step; the
// world keeps the set of touching pairs and, after each step, delivers enter for
// the pairs that began, stay for the pairs that went on touching, and exit for
// the pairs that ended, to both colliders' objects, in a fixed order.
//
// Box2D ends every contact of a body whose type changes, and lets a kinematic
// body touch only dynamic ones. Switching a body between dynamic and kinematic
// (a parked truck held at a level's end) must not end its overlaps, so the
// world keeps its pairs across the switch and watches them itself, by testing
// the two shapes after each step, until Box2D reports such a pair again (it
// does once one side is dynamic) or the colliders part, which is the exit. A
// kinematic body meets no static or kinematic collider anew, as in Box2D.
//
// Box2D holds resting shapes a few millimetres inside their contact distance
// and drops the contact as soon as they drift out of it: a truck pivoting on a
// wall's face after a crash, or scraping along it, lets go and touches again
// every few steps without a visible gap, and a truck that glances off a wall
// swings its tail back onto it a hand's width later. Every new touch of an
// obstacle is a hit, and these are all one crash. So a solid contact that Box2D
// ends while the shapes are still within `kContactSkin` of each other goes on
// touching, watched as above, until they part by more than that. Nothing
// bounces either (restitution 0): a truck that bounced off a wall would drive
// back into it, a second touch of one crash.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

b2Vec2 ToB2(Vec3 v) { return {v.x, v.z}; }
Vec3 FromB2(b2Vec2 v, float y = 0) { return {v.x, y, v.y}; }
float AngleOf(const Transform& t) { return -t.rotation().YawDegrees() * kDegToRad; }

struct Pose {
  b2Vec2 position{0, 0};
  float angle = 0;
  bool operator==(const Pose&) const = default;
};

// Shapes this close (metres) still touch: a hand's width, a gap that the
// driving view hardly shows between a truck and a wall, and more than a truck
// drifts off a wall it presses against or swings away from it after a crash.
constexpr float kContactSkin = 0.2f;

Pose PoseOf(const GameObject& o) { return {ToB2(o.transform().position()), AngleOf(o.transform())}; }

// What the backend keeps for a body.
struct BodyData {
  Rigidbody* component;
  b2Body* body;
  Pose synced;  // the placement last written to or read from the object
};

// A shared static body holding up to kChunkFixtures static colliders.
struct GroundChunk {
  b2Body* body = nullptr;
  int fixtures = 0;
  bool hasRoom = true;  // listed among the chunks with room
};
constexpr int kChunkFixtures = 256;

// What the backend keeps for a collider.
struct ColliderData {
  Collider* component = nullptr;
  uint64_t serial = 0;      // creation order, for a stable event order
  size_t slot = 0;          // index in the backend's list of colliders
  b2Fixture* fixture = nullptr;
  GroundChunk* chunk = nullptr;  // a static collider's shared body
  b2Body* ownBody = nullptr;     // a static collider's body of its own, once it moved
  Pose synced;                   // a static collider's placement when last laid out
  bool moved = false;            // listed among the static colliders to look at
  bool isStatic() const { return chunk || ownBody; }
};

// What the backend keeps for a hinge; `joint` is null while it waits for its bodies.
struct JointData {
  HingeJoint* component;
  b2RevoluteJoint* joint = nullptr;
};

int DepthOf(const GameObject& o) {
  int depth = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

struct PairKey {
  uint64_t a, b;  // serials, a < b
  auto operator<=>(const PairKey&) const = default;
};

struct Pair {
  const ColliderData* a = nullptr;  // valid while the pair is in the world's set
  const ColliderData* b = nullptr;
  Collider* colliderA = nullptr;
  Collider* colliderB = nullptr;
  std::shared_ptr<detail::Lifetime> lifeA, lifeB;
  bool trigger;
  bool began = false;     // began during this step
  bool ended = false;     // ended during this step
  bool touching = true;   // touching at the end of this step
  bool watched = false;   // no Box2D contact stands for it: the backend tests the shapes
  b2Vec2 point{0, 0};
};

// Calls `f(b2Fixture*)` for each fixture whose box overlaps `box`.
template <class F>
void ForEachFixtureIn(const b2World& world, const b2AABB& box, F&& f) {
  struct Query final : b2QueryCallback {
    F& f;
    explicit Query(F& f) : f(f) {}
    bool ReportFixture(b2Fixture* fixture) override {
      f(fixture);
      return true;
    }
  } query(f);
  world.QueryAABB(&query, box);
}

class Box2DPhysics final : public PhysicsWorld, public b2ContactListener {
 public:
  explicit Box2DPhysics(World& world) : world_(world), b2world_(b2Vec2(0, 0)) { b2world_.SetContactListener(this); }

  ~Box2DPhysics() override {
    quiet_ = true;
    b2world_.SetContactListener(nullptr);
  }

  // --- placements ---------------------------------------------------------------

  // `object` or a parent of it moved, and static colliders sit on it or under it.
  void PlacementChanged(GameObject& object) override {
    if (object.placementWatchers() == 0) return;
    for (auto& c : object.components())
      if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->backendHandle) {
        auto* data = static_cast<ColliderData*>(collider->backendHandle);
        if (data->isStatic() && !data->moved) {
          data->moved = true;
          movedStatics_.push_back(data);
        }
      }
    for (GameObject* child : object.children()) PlacementChanged(*child);
  }

  // --- bodies ---------------------------------------------------------------------

  void AddBody(Rigidbody& rb) override {
    if (rb.backendHandle) return;
    GameObject& o = rb.gameObject();
    b2BodyDef def;
    def.type = TypeFor(rb);
    Pose pose = PoseOf(o);
    def.position = pose.position;
    def.angle = pose.angle;
    def.linearDamping = rb.linearDamping;
    def.angularDamping = rb.angularDamping;
    def.bullet = false;
    auto data = std::make_unique<BodyData>(BodyData{&rb, b2world_.CreateBody(&def), pose});
    data->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(data.get());
    rb.backendHandle = data.get();
    bodies_.push_back(std::move(data));
    RebuildCollidersUnder(o);
    ConnectWaitingJoints();
  }

  void RemoveBody(Rigidbody& rb) override {
    auto* data = static_cast<BodyData*>(rb.backendHandle);
    if (!data) return;
    // Colliders on this body leave with it; live ones come back as static parts.
    std::vector<Collider*> orphans;
    for (b2Fixture* f = data->body->GetFixtureList(); f; f = f->GetNext()) {
      auto* cd = reinterpret_cast<ColliderData*>(f->GetUserData().pointer);
      if (cd) orphans.push_back(cd->component);
    }
    for (Collider* c : orphans) RemoveCollider(*c);
    DestroyBody(data->body);
    rb.backendHandle = nullptr;
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), [&](auto& b) { return b.get() == data; }), bodies_.end());
    for (Collider* c : orphans)
      if (c->isActiveAndEnabled()) AddCollider(*c);
  }

  void Refresh(Rigidbody& rb) override {
    if (auto* data = static_cast<BodyData*>(rb.backendHandle)) {
      // Box2D ends the body's contacts as it changes type; its overlaps go on.
      if (data->body->GetType() != TypeFor(rb)) {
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
  }

  // --- joints ----------------------------------------------------------------------

  void AddJoint(HingeJoint& hinge) override {
    if (hinge.backendHandle) return;
    auto data = std::make_unique<JointData>(JointData{&hinge});
    hinge.backendHandle = data.get();
    Connect(*data);
    joints_.push_back(std::move(data));
  }

  void RemoveJoint(HingeJoint& hinge) override {
    auto* data = static_cast<JointData*>(hinge.backendHandle);
    if (!data) return;
    Disconnect(*data);
    hinge.backendHandle = nullptr;
    joints_.erase(std::remove_if(joints_.begin(), joints_.end(), [&](auto& j) { return j.get() == data; }), joints_.end());
  }

  float JointAngle(const HingeJoint& hinge) const override {
    auto* data = static_cast<JointData*>(hinge.backendHandle);
    return data && data->joint ? -data->joint->GetJointAngle() * kRadToDeg : 0.0f;
  }

  // --- colliders ----------------------------------------------------------------

  void AddCollider(Collider& c) override {
    if (c.backendHandle) return;
    auto* box = dynamic_cast<BoxCollider*>(&c);
    if (!box) return;
    auto data = std::make_unique<ColliderData>();
    data->component = &c;
    data->serial = nextSerial_++;
    data->slot = colliders_.size();
    c.backendHandle = data.get();
    Attach(*data, *box);
    colliders_.push_back(std::move(data));
  }

  void RemoveCollider(Collider& c) override {
    auto* data = static_cast<ColliderData*>(c.backendHandle);
    if (!data) return;
    DetachCollider(c);
    // The last one takes its place in the list.
    size_t slot = data->slot;
    std::swap(colliders_[slot], colliders_.back());
    colliders_[slot]->slot = slot;
    colliders_.pop_back();
  }

  void Refresh(Collider& c) override {
    if (auto* data = static_cast<ColliderData*>(c.backendHandle); data && data->fixture) {
      // Changing a fixture's sensor flag does not re-run its contacts; rebuild it.
      RemoveCollider(c);
      AddCollider(c);
    }
  }

  // --- stepping -----------------------------------------------------------------------

  void Step(float seconds) override {
    TakeOverMovedPlacements();
    for (auto& [key, pair] : pairs_) pair.began = false;
    stepping_ = true;
    b2world_.Step(seconds, 8, 3);
    stepping_ = false;
    WriteBackPlacements();
    TestWatchedPairs();
    DeliverEvents();
  }

  // --- body state ----------------------------------------------------------------------

  Vec3 Velocity(const Rigidbody& rb) const override {
    auto* d = static_cast<BodyData*>(rb.backendHandle);
    return d ? FromB2(d->body->GetLinearVelocity()) : Vec3{};
  }
  void SetVelocity(Rigidbody& rb, Vec3 v) override {
    if (auto* d = static_cast<BodyData*>(rb.backendHandle)) d->body->SetLinearVelocity(ToB2(v));
  }
  float AngularVelocity(const Rigidbody& rb) const override {
    auto* d = static_cast<BodyData*>(rb.backendHandle);
    return d ? -d->body->GetAngularVelocity() * kRadToDeg : 0.0f;
  }
  void SetAngularVelocity(Rigidbody& rb, float degreesPerSecond) override {
    if (auto* d = static_cast<BodyData*>(rb.backendHandle)) d->body->SetAngularVelocity(-degreesPerSecond * kDegToRad);
  }
  void ApplyForce(Rigidbody& rb, Vec3 force, std::optional<Vec3> point) override {
    auto* d = static_cast<BodyData*>(rb.backendHandle);
    if (!d || d->body->GetType() != b2_dynamicBody) return;
    if (point)
      d->body->ApplyForce(ToB2(force), ToB2(*point), true);
    else
      d->body->ApplyForceToCenter(ToB2(force), true);
  }
  void ApplyTorque(Rigidbody& rb, float newtonMetres) override {
    auto* d = static_cast<BodyData*>(rb.backendHandle);
    if (d && d->body->GetType() == b2_dynamicBody) d->body->ApplyTorque(-newtonMetres, true);
  }
  Vec3 PointVelocity(const Rigidbody& rb, Vec3 point) const override {
    auto* d = static_cast<BodyData*>(rb.backendHandle);
    return d ? FromB2(d->body->GetLinearVelocityFromWorldPoint(ToB2(point))) : Vec3{};
  }
  Vec3 CenterOfMass(const Rigidbody& rb) const override {
    Vec3 position = rb.gameObject().transform().position();
    auto* d = static_cast<BodyData*>(rb.backendHandle);
    return d ? FromB2(d->body->GetWorldCenter(), position.y) : position;
  }
  float Inertia(const Rigidbody& rb) const override {
    auto* d = static_cast<BodyData*>(rb.backendHandle);
    if (!d) return 0;
    // Box2D gives the inertia about the body's origin; move it to the centre of mass.
    b2Vec2 c = d->body->GetLocalCenter();
    return d->body->GetInertia() - d->body->GetMass() * b2Dot(c, c);
  }

  // --- b2ContactListener ---------------------------------------------------------------

  void BeginContact(b2Contact* contact) override {
    if (quiet_) return;
    auto* a = reinterpret_cast<ColliderData*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<ColliderData*>(contact->GetFixtureB()->GetUserData().pointer);
    if (!a || !b) return;
    if (a->serial > b->serial) std::swap(a, b);
    Pair& pair = pairs_[{a->serial, b->serial}];
    // Ended and begun again before the end was told, or kept across a change
    // of body type: it never stopped touching. Box2D reports it from now on.
    bool existed = pair.a != nullptr;
    pair.watched = false;
    pair.a = a;
    pair.b = b;
    pair.colliderA = a->component;
    pair.colliderB = b->component;
    pair.lifeA = a->component->lifetime();
    pair.lifeB = b->component->lifetime();
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (!existed) pair.began = true;
    pair.ended = false;
    pair.touching = true;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    pair.point = contact->GetManifold()->pointCount > 0 ? manifold.points[0] : a->fixture->GetAABB(0).GetCenter();
  }

  void EndContact(b2Contact* contact) override {
    if (quiet_) return;
    auto* a = reinterpret_cast<ColliderData*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<ColliderData*>(contact->GetFixtureB()->GetUserData().pointer);
    if (!a || !b) return;
    if (a->serial > b->serial) std::swap(a, b);
    auto it = pairs_.find({a->serial, b->serial});
    if (it == pairs_.end()) return;
    if (it->second.began && stepping_) {
      pairs_.erase(it);  // began and ended within one step: nothing to report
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

 private:
  b2BodyType TypeFor(const Rigidbody& rb) const {
    if (rb.bodyType == BodyType::Static) return b2_staticBody;
    return rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
  }

  // The live body that `c` belongs to, if any.
  static BodyData* BodyFor(const Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
      if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->backendHandle) return static_cast<BodyData*>(rb->backendHandle);
    return nullptr;
  }

  void Attach(ColliderData& data, BoxCollider& box) {
    GameObject& o = box.gameObject();
    if (BodyData* owner = BodyFor(box)) {
      GameObject& bodyObject = owner->component->gameObject();
      Vec3 localCenter = bodyObject.transform().InverseTransformPoint(o.transform().TransformPoint(box.center));
      float localAngle = AngleOf(o.transform()) - AngleOf(bodyObject.transform());
      MakeFixture(data, owner->body, BoxShape(box, ToB2(localCenter), localAngle));
      UpdateMass(*owner);
      return;
    }
    // A static collider: laid out in world coordinates on a shared body.
    data.synced = PoseOf(o);
    b2Transform placement(data.synced.position, b2Rot(data.synced.angle));
    data.chunk = &TakeChunkPlace();
    MakeFixture(data, data.chunk->body, BoxShape(box, b2Mul(placement, ToB2(box.center)), data.synced.angle));
    o.WatchPlacement(+1);
  }

  static b2PolygonShape BoxShape(const BoxCollider& box, b2Vec2 center, float angle) {
    b2PolygonShape shape;
    float hx = std::max(0.01f, std::fabs(box.size.x) * 0.5f);
    float hz = std::max(0.01f, std::fabs(box.size.z) * 0.5f);
    shape.SetAsBox(hx, hz, center, angle);
    return shape;
  }

  void MakeFixture(ColliderData& data, b2Body* body, const b2PolygonShape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = data.component->isTrigger();
    def.density = 1.0f;
    def.friction = 0.4f;
    def.restitution = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&data);
    data.fixture = body->CreateFixture(&def);
  }

  // A place on a shared static body.
  GroundChunk& TakeChunkPlace() {
    if (chunksWithRoom_.empty()) {
      auto chunk = std::make_unique<GroundChunk>();
      b2BodyDef def;
      def.type = b2_staticBody;
      chunk->body = b2world_.CreateBody(&def);
      chunksWithRoom_.push_back(chunk.get());
      chunks_.push_back(std::move(chunk));
    }
    GroundChunk& chunk = *chunksWithRoom_.back();
    if (++chunk.fixtures == kChunkFixtures) {
      chunk.hasRoom = false;
      chunksWithRoom_.pop_back();
    }
    return chunk;
  }

  void LeaveChunk(GroundChunk& chunk) {
    --chunk.fixtures;
    if (chunk.hasRoom) return;
    chunk.hasRoom = true;
    chunksWithRoom_.push_back(&chunk);
  }

  // A static collider that moved gets a static body of its own, placed where its
  // object now is; Box2D's contact with it goes, its overlaps stay.
  void GiveOwnBody(ColliderData& data) {
    WatchPairs([&](const Pair& p) { return p.a == &data || p.b == &data; });
    quiet_ = true;
    data.chunk->body->DestroyFixture(data.fixture);
    quiet_ = false;
    LeaveChunk(*data.chunk);
    data.chunk = nullptr;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = data.synced.position;
    def.angle = data.synced.angle;
    data.ownBody = b2world_.CreateBody(&def);
    const auto& box = static_cast<const BoxCollider&>(*data.component);
    MakeFixture(data, data.ownBody, BoxShape(box, ToB2(box.center), 0));
  }

  // Bodies at rest do not meet static shapes; one that moved onto them wakes them.
  void WakeBodiesUnder(const b2Fixture& fixture) {
    ForEachFixtureIn(b2world_, fixture.GetAABB(0), [](b2Fixture* f) {
      if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
    });
  }

  void DetachCollider(Collider& c) {
    auto* data = static_cast<ColliderData*>(c.backendHandle);
    if (!data) return;
    ForgetPairsOf(data);
    if (data->moved) {
      movedStatics_.erase(std::find(movedStatics_.begin(), movedStatics_.end(), data));
      data->moved = false;
    }
    if (data->isStatic()) c.gameObject().WatchPlacement(-1);
    if (data->fixture) {
      b2Body* body = data->fixture->GetBody();
      quiet_ = true;
      body->DestroyFixture(data->fixture);
      quiet_ = false;
      data->fixture = nullptr;
      if (auto* owner = reinterpret_cast<BodyData*>(body->GetUserData().pointer)) UpdateMass(*owner);
    }
    if (data->chunk) {
      LeaveChunk(*data->chunk);
      data->chunk = nullptr;
    }
    if (data->ownBody) {
      DestroyBody(data->ownBody);
      data->ownBody = nullptr;
    }
    c.backendHandle = nullptr;
  }

  void Connect(JointData& data) {
    HingeJoint& hinge = *data.component;
    Rigidbody* own = hinge.body();
    Rigidbody* other = hinge.connectedBody.get();
    if (data.joint || !own || !other || own == other || !own->backendHandle || !other->backendHandle) return;
    b2Body* bodyB = static_cast<BodyData*>(own->backendHandle)->body;
    b2Body* bodyA = static_cast<BodyData*>(other->backendHandle)->body;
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
    hinge.joined = true;
  }

  void Disconnect(JointData& data) {
    if (!data.joint) return;
    b2world_.DestroyJoint(data.joint);
    data.joint = nullptr;
    data.component->joined = false;
  }

  void ConnectWaitingJoints() {
    for (auto& data : joints_) Connect(*data);
  }

  void DisconnectJointsOf(b2Body* body) {
    for (auto& data : joints_)
      if (data->joint && (data->joint->GetBodyA() == body || data->joint->GetBodyB() == body)) Disconnect(*data);
  }

  void DestroyBody(b2Body* body) {
    DisconnectJointsOf(body);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
      if (auto* cd = reinterpret_cast<ColliderData*>(f->GetUserData().pointer)) ForgetPairsOf(cd);
    quiet_ = true;
    b2world_.DestroyBody(body);
    quiet_ = false;
  }

  void ForgetPairsOf(const ColliderData* data) {
    for (auto it = pairs_.begin(); it != pairs_.end();)
      it = (it->second.a == data || it->second.b == data) ? pairs_.erase(it) : std::next(it);
  }

  // The pairs for which `which` holds lose their Box2D contact, which Box2D
  // destroys without a word: the backend tests them itself from now on.
  template <class Which>
  void WatchPairs(Which&& which) {
    for (auto& [key, pair] : pairs_)
      if (which(pair)) pair.watched = true;
  }
  void WatchPairsOf(const b2Body* body) {
    WatchPairs([body](const Pair& p) { return p.a->fixture->GetBody() == body || p.b->fixture->GetBody() == body; });
  }

  // After the step: a watched pair goes on touching while its shapes overlap
  // (a trigger) or lie within the contact skin of each other (solid boxes).
  void TestWatchedPairs() {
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

  // The gap between two shapes, their rounded skins included (0 when they overlap).
  static float ShapeDistance(const b2Shape& a, const b2Transform& ta, const b2Shape& b, const b2Transform& tb) {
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

  // A body weighs what its Rigidbody says, spread over its solid boxes.
  void UpdateMass(BodyData& data) {
    b2Body* body = data.body;
    if (body->GetType() == b2_staticBody) return;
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

  void RebuildCollidersUnder(GameObject& o) {
    std::vector<Collider*> found;
    Collect(o, found);
    for (Collider* c : found)
      if (c->isActiveAndEnabled()) {
        RemoveCollider(*c);
        AddCollider(*c);
      }
  }

  static void Collect(GameObject& o, std::vector<Collider*>& out) {
    for (auto& c : o.components())
      if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->alive()) out.push_back(collider);
    for (GameObject* child : o.children()) Collect(*child, out);
  }

  // Scripts place objects by their transform; a body follows when its object's
  // placement is no longer the one physics last gave it.
  void TakeOverMovedPlacements() {
    for (auto& data : bodies_) {
      Pose now = PoseOf(data->component->gameObject());
      if (now == data->synced) continue;
      data->body->SetTransform(now.position, now.angle);
      data->body->SetAwake(true);
      data->synced = now;
    }
    // Static colliders only when their objects said that they moved.
    for (ColliderData* data : movedStatics_) {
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

  void WriteBackPlacements() {
    writeOrder_.clear();
    for (auto& data : bodies_) writeOrder_.push_back({DepthOf(data->component->gameObject()), data.get()});
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, data] : writeOrder_) {
      b2Body* body = data->body;
      if (body->GetType() == b2_staticBody) continue;
      Pose pose{body->GetPosition(), body->GetAngle()};
      // Unmoved, unless a parent just written carried the object along.
      if (pose == data->synced && PoseOf(data->component->gameObject()) == data->synced) continue;
      Transform& t = data->component->gameObject().transform();
      t.SetPosition(FromB2(pose.position, t.position().y));
      t.SetRotation(Quat::Yaw(-pose.angle * kRadToDeg));
      data->synced = PoseOf(data->component->gameObject());
    }
  }

  void DeliverEvents() {
    // Copy first: handlers may switch colliders off, which edits pairs_.
    std::vector<Pair> events;
    events.reserve(pairs_.size());
    for (auto& [key, pair] : pairs_) events.push_back(pair);
    for (auto it = pairs_.begin(); it != pairs_.end();) it = it->second.ended ? pairs_.erase(it) : std::next(it);
    for (Pair& p : events) {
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
  }

  enum class Phase { Enter, Stay, Exit };

  void Send(const Pair& p, Collider& a, Collider& b, Phase phase) {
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

  World& world_;
  b2World b2world_;
  std::vector<std::unique_ptr<BodyData>> bodies_;
  std::vector<std::unique_ptr<ColliderData>> colliders_;  // in any order (see RemoveCollider)
  std::vector<ColliderData*> movedStatics_;               // static colliders whose objects moved
  std::vector<std::unique_ptr<GroundChunk>> chunks_;
  std::vector<GroundChunk*> chunksWithRoom_;
  std::vector<std::unique_ptr<JointData>> joints_;
  std::vector<std::pair<int, BodyData*>> writeOrder_;  // scratch of WriteBackPlacements
  std::map<PairKey, Pair> pairs_;
  uint64_t nextSerial_ = 1;
  bool quiet_ = false;
  bool stepping_ = false;  // inside b2World::Step
};

}  // namespace

std::unique_ptr<PhysicsWorld> CreateBox2DPhysics(World& world) { return std::make_unique<Box2DPhysics>(world); }

}  // namespace engine
