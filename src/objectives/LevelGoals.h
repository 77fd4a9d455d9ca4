#pragma once
// The places a level sends the truck to, as the guide and the level's edge see
// them: checkpoints (CheckpointController), pickup points (GoodsPickup), trailer
// hitch points (PickupTrailerPoint), drop points (DropPassengers_CT), finish
// points (FinishPointTransport), parking bays (a trigger tagged "Finish") and
// docks (a body tagged "complete").
//
// A goal is open while its object is active in the hierarchy and its collider
// is switched on: the level scripts show each goal when its turn comes and hide
// it, or switch its collider off, once the truck has reached it. So the open
// goals are the ones still to be driven to, and a goal that closes has been
// reached. Of the open goals, the next is the nearest checkpoint, or else the
// nearest other goal: a driving level shows its finish from the start and its
// checkpoints one at a time, and the checkpoints come first.
//
// Not a component: the guide and the edge each keep one, collected once (the
// goals of a scene are all there from its load on).

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace game {

class LevelGoals {
 public:
  struct Goal {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Collider> collider;
    bool checkpoint = false;
  };

  // Collects the goals of `world`; with `root`, only those on it or under it.
  void Collect(engine::World& world, const engine::GameObject* root = nullptr);
  const std::vector<Goal>& goals() const { return goals_; }

  static bool Open(const Goal& goal);
  // Where the truck drives to for `goal`: its collider's centre, on the ground.
  static engine::Vec3 PointOf(const Goal& goal);
  // The goal to drive to from `from`, or nullptr when none is open.
  const Goal* Next(engine::Vec3 from) const;
  // The goal reached most recently among those that closed since the last
  // call (or since Collect), or nullptr when none did.
  const Goal* Reached();

 private:
  std::vector<Goal> goals_;
  std::vector<bool> open_;
};

}  // namespace game
