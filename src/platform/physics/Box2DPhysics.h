#pragma once
// The physics world on Box2D (the records it keeps and the axes: Box2DRecords.h).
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
// bodies, laid out in world coordinates (FixtureChunks). A static collider is
// looked at only when its object or a parent moved (the object tells the
// physics world, GameObject::WatchPlacement): then it gets a static body of its
// own, which later moves simply follow. A body's object is watched the same
// way, so that a script's move is taken over without looking at every body on
// every step.
//
// Bodies at rest cost nothing (Box2DRest.cpp). Box2D walks every body it holds
// several times a step, asleep or not, so a dynamic body that has fallen asleep
// with nothing touching it and nothing near leaves Box2D: it rests, and a
// sensor box a metre larger than it (its stand-in, on a shared body that never
// moves) stands in its place. Anything that comes near meets the stand-in in
// Box2D's broad phase and the body is back before the two can touch; so is a
// body that a script moves, pushes or changes.
//
// What a step may cost is bounded by work, never by time: a dynamic body joins
// the world only where it would overlap fewer than kCrowd other bodies, and
// waits outside where it would not; kAdmitPerStep of the waiting ones are
// looked at again each step. Bodies placed on one another (a scene's copied
// object, a thousand times on one spot) otherwise make every pair of them a
// contact, and Box2D's cost grows with the cube of their number; now the crowd
// spreads out a few at a time while each step stays cheap. World::StepFrame
// bounds the fixed steps of one frame.
//
// Events (Box2DEvents.cpp): Box2D reports the beginning and end of contacts
// during a step; the world keeps the set of touching pairs and, after each step,
// delivers enter for the pairs that began, stay for the pairs that went on
// touching, and exit for the pairs that ended, to both colliders' objects, in a
// fixed order.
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

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Box2DRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class BoxCollider;

namespace box2d {

class Box2DPhysics final : public PhysicsWorld, public b2ContactListener, public b2ContactFilter {
 public:
  // A body joins only where it overlaps fewer other bodies than this.
  static constexpr int kCrowd = 16;
  // Waiting bodies looked at again in one step.
  static constexpr int kAdmitPerStep = 8;
  // How much larger than its body a resting body's stand-in is, on every side,
  // in metres: what comes near must cross it, and the body is back in Box2D a
  // step later, so anything slower than a metre a step (50 m/s) finds it there.
  static constexpr float kStandInMargin = 1.0f;

  explicit Box2DPhysics(World& world);
  ~Box2DPhysics() override;

  // --- PhysicsWorld -----------------------------------------------------------------
  void AddBody(Rigidbody& body) override;
  void RemoveBody(Rigidbody& body) override;
  void AddCollider(Collider& collider) override;
  void RemoveCollider(Collider& collider) override;
  void AddJoint(HingeJoint& joint) override;
  void RemoveJoint(HingeJoint& joint) override;
  void Refresh(Collider& collider) override;
  void Refresh(Rigidbody& body) override;
  void PlacementChanged(GameObject& object) override;
  void Step(float seconds) override;
  const std::vector<StepMotion>& LastStepMotions() const override { return motions_; }
  const StepMotion* LastStepMotionOf(const GameObject& object) const override;

  Vec3 Velocity(const Rigidbody& body) const override;
  void SetVelocity(Rigidbody& body, Vec3 velocity) override;
  float AngularVelocity(const Rigidbody& body) const override;
  void SetAngularVelocity(Rigidbody& body, float degreesPerSecond) override;
  void ApplyForce(Rigidbody& body, Vec3 force, std::optional<Vec3> worldPoint) override;
  void ApplyTorque(Rigidbody& body, float newtonMetres) override;
  Vec3 PointVelocity(const Rigidbody& body, Vec3 worldPoint) const override;
  Vec3 CenterOfMass(const Rigidbody& body) const override;
  float Inertia(const Rigidbody& body) const override;
  float JointAngle(const HingeJoint& joint) const override;
  BodyCounts CountBodies() const override;

  // --- b2ContactListener (Box2DEvents.cpp) ------------------------------------------
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // --- b2ContactFilter (Box2DRest.cpp) -----------------------------------------------
  // A body's fixture meeting a resting body's stand-in calls that body back.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  b2BodyType TypeFor(const Rigidbody& rb) const;
  static BodyData* BodyFor(const Collider& c);

  // Bodies in and out of Box2D.
  void MakeBox2DBody(BodyData& data);
  void DestroyBox2DBody(BodyData& data);
  void LeaveBox2D(BodyData& data);
  void DestroyLeftBodies();
  void ReattachOrphans();
  void ForgetMotion(BodyData& data);
  void KeepMassOf(BodyData& data);
  void ListActive(BodyData& data);
  void UnlistActive(BodyData& data);
  void UpdateWriteOrder();

  // Colliders.
  void Attach(ColliderData& data, BoxCollider& box);
  void AttachToBody(ColliderData& data, BodyData& owner);
  void Forget(Collider& c, bool bodyLeaving);
  void DetachCollider(Collider& c, bool bodyLeaving);
  static b2PolygonShape BoxShape(const BoxCollider& box, b2Vec2 center, float angle);
  void MakeFixture(ColliderData& data, b2Body* body, const b2PolygonShape& shape);
  void GiveOwnBody(ColliderData& data);
  void RebuildCollidersUnder(GameObject& o);
  static void Collect(GameObject& o, std::vector<Collider*>& out);
  void UpdateMass(BodyData& data);

  // Joints.
  void Connect(JointData& data);
  void Disconnect(JointData& data);
  void ConnectWaitingJoints();
  void DisconnectJointsOf(b2Body* body);

  // Stepping.
  void TakeOverMovedPlacements();
  void WriteBackPlacements();

  // Resting and waiting bodies (Box2DRest.cpp).
  bool MayRest(const BodyData& data) const;
  void Rest(BodyData& data);
  void Wake(BodyData& data);
  void WakeQueued();
  void WakeRestingNear(const b2AABB& box);
  void WakeRestingUnder(const b2Fixture& fixture);
  void WakeBodiesUnder(const b2Fixture& fixture);
  void DropStandIn(BodyData& data);
  bool Crowded(const BodyData& data) const;
  void StartWaiting(BodyData& data);
  void StopWaiting(BodyData& data);
  void LookAtJoining();
  void AdmitWaiting();
  static b2AABB BoundsOf(const b2Body& body);

  // Pairs and events (Box2DEvents.cpp).
  Pair& PairFor(ColliderData* a, ColliderData* b);
  std::map<PairKey, Pair>::iterator ErasePair(std::map<PairKey, Pair>::iterator it);
  void ForgetPairsOf(const ColliderData* data);
  // The pairs for which `which` holds lose their Box2D contact, which Box2D
  // destroys without a word: the backend tests them itself from now on.
  template <class Which>
  void WatchPairs(Which&& which) {
    for (auto& [key, pair] : pairs_)
      if (which(pair)) pair.watched = true;
  }
  void WatchPairsOf(const b2Body* body);
  void TestWatchedPairs();
  void DeliverEvents();
  enum class Phase { Enter, Stay, Exit };
  void Send(const Pair& p, Collider& a, Collider& b, Phase phase);

  World& world_;
  b2World b2world_;
  FixtureChunks ground_;    // static colliders
  FixtureChunks standIns_;  // resting bodies' stand-ins
  std::vector<std::unique_ptr<BodyData>> bodies_;         // in any order (see RemoveBody)
  std::vector<BodyData*> active_;                         // in Box2D; parents first once ordered
  std::vector<BodyData*> joining_;                        // added since the last step; null: left
  std::vector<BodyData*> waiting_;                        // in any order
  std::vector<BodyData*> movedBodies_;                    // bodies whose objects a script moved; null: left
  std::vector<BodyData*> toWake_;                         // resting bodies something came near; null: left
  std::vector<BodyData*> lastMoved_;                      // bodies the last step moved (BodyData::motionSlot)
  std::vector<StepMotion> motions_;                       // theirs, one for one
  // The motions by object, sorted; made again when first asked for after the
  // motions changed.
  mutable std::vector<std::pair<const GameObject*, size_t>> motionsByObject_;
  mutable bool motionsByObjectStale_ = false;
  std::vector<std::unique_ptr<ColliderData>> colliders_;  // in any order (see RemoveCollider)
  std::vector<ColliderData*> movedStatics_;               // static colliders whose objects moved; null: left
  std::vector<std::unique_ptr<JointData>> joints_;
  std::vector<b2Body*> leaving_;                          // Box2D bodies to destroy before the next step
  std::vector<Ref<Collider>> orphans_;                    // colliders of bodies that left, to come back then
  std::vector<BodyData*> toRest_;                         // scratch of WriteBackPlacements
  std::vector<Collider*> leavingColliders_;               // scratch of RemoveBody
  std::vector<Pair> events_;                              // scratch of DeliverEvents
  std::map<PairKey, Pair> pairs_;
  size_t resting_ = 0;
  size_t admitCursor_ = 0;
  uint64_t nextSerial_ = 1;
  uint64_t steps_ = 0;
  bool writeOrderDirty_ = false;
  bool quiet_ = false;
  bool stepping_ = false;     // inside b2World::Step
  bool writingBack_ = false;  // the backend's own moves: no script moved anything
};

}  // namespace box2d
}  // namespace engine
