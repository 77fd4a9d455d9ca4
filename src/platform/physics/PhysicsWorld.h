#pragma once
// The physics world behind the engine's bodies and colliders: steps the bodies
// and reports trigger and contact events, which go to the world's Send* calls
// after each fixed step (Frame.h, step 4).

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class World;
class GameObject;
class Collider;
class Rigidbody;
class HingeJoint;

class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;

  // A body or collider starts or stops taking part (its OnEnable / OnDisable).
  virtual void AddBody(Rigidbody& body) = 0;
  virtual void RemoveBody(Rigidbody& body) = 0;
  virtual void AddCollider(Collider& collider) = 0;
  virtual void RemoveCollider(Collider& collider) = 0;
  // A joint starts or stops taking part. A joint whose bodies are not both in
  // the world waits and joins when they are; it leaves while one of them is out.
  virtual void AddJoint(HingeJoint& joint) = 0;
  virtual void RemoveJoint(HingeJoint& joint) = 0;
  // A collider's trigger flag or a body's kinematic flag changed.
  virtual void Refresh(Collider& collider) = 0;
  virtual void Refresh(Rigidbody& body) = 0;
  // The world placement of `object` changed (it or a parent moved), and the
  // physics world watches it (GameObject::WatchPlacement): the static colliders
  // on it and under it follow in the next step.
  virtual void PlacementChanged(GameObject& object) = 0;

  // One fixed step: placements that scripts changed since the last step are
  // taken over, bodies move, placements are written back, and the step's
  // trigger and contact events are delivered.
  virtual void Step(float seconds) = 0;

  // A body that the last step moved: where the step found it and where it
  // left it. The picture blends between the two (DrawnPlacements.h), unless a
  // script has placed the body since (`placedSince`): then it shows it there.
  struct StepMotion {
    const GameObject* object;
    Vec3 from, to;          // world positions
    float fromYaw, toYaw;   // headings, degrees
    bool placedSince = false;
  };
  virtual const std::vector<StepMotion>& LastStepMotions() const = 0;
  // The motion of `object`'s own body in the last step, if it has one: a
  // look-up, however many bodies moved (the picture asks for every object it
  // draws).
  virtual const StepMotion* LastStepMotionOf(const GameObject& object) const = 0;

  // How many bodies are in Box2D, resting out of it, and waiting to join
  // (Box2DPhysics.h): for tests and benchmarks.
  struct BodyCounts {
    int active = 0, resting = 0, waiting = 0;
  };
  virtual BodyCounts CountBodies() const = 0;

  // Body state behind Rigidbody's accessors. A body that is not in the world
  // reads as standing still and ignores forces.
  virtual Vec3 Velocity(const Rigidbody& body) const = 0;
  virtual void SetVelocity(Rigidbody& body, Vec3 velocity) = 0;
  virtual float AngularVelocity(const Rigidbody& body) const = 0;  // degrees per second
  virtual void SetAngularVelocity(Rigidbody& body, float degreesPerSecond) = 0;
  virtual void ApplyForce(Rigidbody& body, Vec3 force, std::optional<Vec3> worldPoint) = 0;
  virtual void ApplyTorque(Rigidbody& body, float newtonMetres) = 0;
  virtual Vec3 PointVelocity(const Rigidbody& body, Vec3 worldPoint) const = 0;
  // Where the body's mass sits (world coordinates) and how hard it is to turn
  // about the vertical axis through that point (kg m^2); vehicle models need both.
  virtual Vec3 CenterOfMass(const Rigidbody& body) const = 0;
  virtual float Inertia(const Rigidbody& body) const = 0;
  // The joint's angle in degrees (0 while it is not in the world).
  virtual float JointAngle(const HingeJoint& joint) const = 0;
};

std::unique_ptr<PhysicsWorld> CreateBox2DPhysics(World& world);

}  // namespace engine
