#pragma once
// Where the picture shows things: each moving body blended between its last
// two physics steps, with everything on it.
//
// Physics steps every 0.02 s of scaled time and frames come every 1/60 s (or
// whenever the browser or the window gives one), so a frame falls between two
// steps, and some frames have no step at all. Drawn where physics left them,
// bodies would stand still in one frame of six and jump in the next, while the
// follow camera, which moves every frame, showed the stutter. So the picture
// runs one step behind the physics and blends: a body that the last step moved
// is drawn at its placement before that step, moved towards its placement after
// it by the share of a step that the scaled clock has run past it
// (Time::stepBlend). A body that a script put somewhere since is drawn where it
// is. Objects under a moving body are carried with its blend (the truck's
// wheels and sensor cameras).
//
// Only the picture sees this: the game's scripts, its rules and the headless
// transcript read the placements that physics left (Transform). Frame.h says
// where in the frame the blend is taken.

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class GameObject;
class World;

struct Placement {
  Vec3 position;
  Quat rotation;
};

class DrawnPlacements {
 public:
  // The blend of `world` as it stands now: taken after the frame's fixed steps
  // by whoever draws or follows what is drawn, and good until the next step.
  explicit DrawnPlacements(const World& world);

  // The world placement at which `object` is drawn.
  Placement Of(const GameObject& object) const;
  // Whether any body is blended at all.
  bool blending() const;

 private:
  // The motion of the nearest moving body at or over `object`, if any.
  const PhysicsWorld::StepMotion* MotionOver(const GameObject& object) const;

  // The physics world's own motions (no copy: a frame takes a blend several times).
  const PhysicsWorld& physics_;
  float share_;
};

}  // namespace engine
