#pragma once
// What the Box2D backend (Box2DPhysics.h) keeps for the engine's bodies,
// colliders, joints and touching pairs, and the step between the engine's ground
// plane and Box2D's: a world point (x, y, z) is (x, z) in Box2D, and a heading
// (yaw) of psi degrees is a Box2D angle of -psi radians (Box2D turns
// counter-clockwise, a yaw turns +z towards +x). An object's own x and z axes
// are then exactly its body's local Box2D axes.

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

class Collider;
class HingeJoint;
class Rigidbody;

namespace box2d {

inline b2Vec2 ToB2(Vec3 v) { return {v.x, v.z}; }
inline Vec3 FromB2(b2Vec2 v, float y = 0) { return {v.x, y, v.y}; }
inline float AngleOf(const Transform& t) { return -t.rotation().YawDegrees() * kDegToRad; }
inline float YawOf(float angle) { return -angle * kRadToDeg; }

struct Pose {
  b2Vec2 position{0, 0};
  float angle = 0;
  bool operator==(const Pose&) const = default;
};

inline Pose PoseOf(const GameObject& o) { return {ToB2(o.transform().position()), AngleOf(o.transform())}; }

// Which fixtures meet which (Box2D's category and mask bits). The level's own
// shapes (static colliders) and the fixtures of bodies meet everything but
// stand-ins; a resting body's stand-in meets only the fixtures of bodies: it
// is there to notice one coming near.
enum FixtureCategory : uint16 {
  kLevelFixture = 0x0001,
  kBodyFixture = 0x0002,
  kStandInFixture = 0x0004,
};

// A shared Box2D body holding up to kChunkFixtures fixtures laid out in world
// coordinates: a level's thousands of cones, or the stand-ins of the bodies at
// rest, then cost a step nothing (Box2D walks its bodies several times a step),
// and taking one out walks one chunk's fixtures, not them all.
struct FixtureChunk {
  b2Body* body = nullptr;
  int fixtures = 0;
  bool hasRoom = true;  // listed among the chunks with room
};

class FixtureChunks {
 public:
  static constexpr int kChunkFixtures = 256;

  // Chunks of `type`; dynamic ones are made asleep and stay so (a stand-in is a
  // sensor: nothing pushes it, and sensors wake nobody).
  FixtureChunks(b2World& world, b2BodyType type) : world_(world), type_(type) {}

  // A place on a chunk, for one fixture.
  FixtureChunk& Take();
  void Leave(FixtureChunk& chunk);

 private:
  b2World& world_;
  b2BodyType type_;
  std::vector<std::unique_ptr<FixtureChunk>> chunks_;
  std::vector<FixtureChunk*> withRoom_;
};

struct BodyData;

// What the backend keeps for a collider.
struct ColliderData {
  Collider* component = nullptr;
  uint64_t serial = 0;           // creation order, for a stable event order
  size_t slot = 0;               // index in the backend's list of colliders
  b2Fixture* fixture = nullptr;  // none while its body is out of Box2D
  BodyData* owner = nullptr;     // the body it belongs to; none for a static collider
  FixtureChunk* chunk = nullptr;  // a static collider's shared body
  b2Body* ownBody = nullptr;      // a static collider's body of its own, once it moved
  Pose synced;                    // a static collider's placement when last laid out
  bool moved = false;             // listed among the static colliders to look at
  size_t movedSlot = 0;           // where, while it is
  int pairs = 0;                  // touching pairs it is part of
  bool isStatic() const { return chunk || ownBody; }
};

// Where a body is (Box2DPhysics.h tells why).
enum class BodyState {
  Active,   // a Box2D body of its own
  Resting,  // asleep and out of Box2D; a stand-in notices anything coming near
  Waiting,  // kept out of a crowd; joins once there is room where it stands
};

// What the backend keeps for a body.
struct BodyData {
  Rigidbody* component = nullptr;
  b2Body* body = nullptr;  // none while resting or waiting
  BodyState state = BodyState::Active;
  Pose synced;   // the placement last written to or read from the object
  Pose before;   // where the last step that moved it found it
  uint64_t movedAtStep = 0;
  std::vector<ColliderData*> colliders;  // the colliders that belong to it
  size_t slot = 0;       // index in the backend's list of bodies
  size_t stateSlot = 0;  // index in the list of its state (active, resting or waiting)
  BodyData* above = nullptr;  // the nearest body over it in the object tree
  int depth = 0;              // objects over it, for the order of writing back
  int joints = 0;             // hinges that hold it now
  bool moved = false;         // a script moved its object since the last step
  bool wakeQueued = false;
  bool joining = false;       // added since the last step, not yet looked at
  // Where it is listed among the bodies moved, queued to wake and joining
  // (while the flag above says so), and among the last step's motions: a body
  // leaves every list at once, however many bodies there are.
  size_t movedSlot = 0, wakeSlot = 0, joiningSlot = 0;
  static constexpr size_t kNoMotion = SIZE_MAX;
  size_t motionSlot = kNoMotion;
  // While out of Box2D: where its mass sits (its own axes) and its inertia about
  // that point, for the accessors.
  b2Vec2 localCenter{0, 0};
  float inertia = 0;
  // While resting.
  b2Fixture* standIn = nullptr;
  FixtureChunk* standInChunk = nullptr;
};

// What the backend keeps for a hinge; `joint` is null while it waits for its bodies.
struct JointData {
  HingeJoint* component;
  b2RevoluteJoint* joint = nullptr;
};

struct PairKey {
  uint64_t a, b;  // serials, a < b
  auto operator<=>(const PairKey&) const = default;
};

struct Pair {
  ColliderData* a = nullptr;  // valid while the pair is in the world's set
  ColliderData* b = nullptr;
  Collider* colliderA = nullptr;
  Collider* colliderB = nullptr;
  std::shared_ptr<detail::Lifetime> lifeA, lifeB;
  bool trigger = false;
  bool began = false;     // began during this step
  bool ended = false;     // ended during this step
  bool touching = true;   // touching at the end of this step
  bool watched = false;   // no Box2D contact stands for it: the backend tests the shapes
  b2Vec2 point{0, 0};
};

}  // namespace box2d
}  // namespace engine
