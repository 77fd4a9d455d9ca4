/*
 * Builds a list of goals from a world's components and tags, then answers from their live state
 * which one is next and which has closed. Collect has to run first: it fills goals_ and notes in
 * open_, index for index, which are open at that moment. Next only reads, while Reached compares
 * the notes with the present state and renews them, so asking it twice in a row does not report
 * the same closing twice. The pointers both return lead into goals_ and hold only until the next
 * Collect.
 */
#include "objectives/LevelGoals.h"

#include "objectives/CheckpointController.h"
#include "objectives/DropPassengers_CT.h"
#include "objectives/FinishPointTransport.h"
#include "objectives/GoodsPickup.h"
#include "objectives/PickupTrailerPoint.h"
#include "objectives/Tags.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// The object itself counts as under root. With a null root the walk finds no match and the last
// line returns true, so nothing is filtered out.
bool Under(const engine::GameObject& object, const engine::GameObject* root) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == root) return true;
  return !root;
}

// Height is left out: points that differ by (3, 9, 4) are 5 apart.
float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
  engine::Vec3 d = a - b;
  return engine::Vec3{d.x, 0, d.z}.Length();
}

}  // namespace

void LevelGoals::Collect(engine::World& world, const engine::GameObject* root) {
  goals_.clear();
  auto add = [&](engine::GameObject& object, bool checkpoint) {
    if (!Under(object, root)) return;
    // An object without a collider is not listed, since being open depends on the collider's
    // state.
    if (auto* collider = object.GetComponent<engine::Collider>()) goals_.push_back({&object, collider, checkpoint});
  };
  for (auto* c : world.FindAll<CheckpointController>()) add(c->gameObject(), true);
  for (auto* p : world.FindAll<GoodsPickup>()) add(p->gameObject(), false);
  for (auto* h : world.FindAll<PickupTrailerPoint>()) add(h->gameObject(), false);
  for (auto* d : world.FindAll<DropPassengers_CT>()) add(d->gameObject(), false);
  for (auto* f : world.FindAll<FinishPointTransport>()) add(f->gameObject(), false);
  for (auto* collider : world.FindAll<engine::Collider>()) {
    engine::GameObject& object = collider->gameObject();
    bool bay = collider->isTrigger() && object.CompareTag(tags::Finish);
    bool dock = !collider->isTrigger() && object.CompareTag(tags::Complete);
    if (bay || dock) add(object, false);
  }
  // This is the starting state for Reached: a goal already closed now is not reported as reached
  // unless it opens first.
  open_.clear();
  for (const Goal& goal : goals_) open_.push_back(Open(goal));
}

bool LevelGoals::Open(const Goal& goal) {
  return goal.object && goal.object->activeInHierarchy() && goal.collider && goal.collider->enabled();
}

// A box's centre is given in the object's own space, so it goes through the transform; other
// collider shapes fall back on the object's position. The goal's object and collider must be set,
// which holds for one that is open.
engine::Vec3 LevelGoals::PointOf(const Goal& goal) {
  engine::Vec3 at = goal.object->transform().position();
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(goal.collider.get()))
    at = goal.object->transform().TransformPoint(box->center);
  return {at.x, 0, at.z};
}

const LevelGoals::Goal* LevelGoals::Next(engine::Vec3 from) const {
  const Goal* best = nullptr;
  float bestDistance = 0;
  for (const Goal& goal : goals_) {
    if (!Open(goal)) continue;
    float distance = FlatDistance(PointOf(goal), from);
    // A checkpoint 80 m away beats a finish 10 m away, in whichever order they are listed; of two
    // checkpoints at 80 and 50 the one at 50 wins. On equal distance the earlier in the list
    // stays.
    bool better = !best || (goal.checkpoint && !best->checkpoint) ||
                  (goal.checkpoint == best->checkpoint && distance < bestDistance);
    if (better) {
      best = &goal;
      bestDistance = distance;
    }
  }
  return best;
}

const LevelGoals::Goal* LevelGoals::Reached() {
  const Goal* reached = nullptr;
  for (size_t i = 0; i < goals_.size(); ++i) {
    bool open = Open(goals_[i]);
    // The loop goes on after a match so that each entry of open_ is brought up to date; a goal
    // that opens again can be reached again.
    if (open_[i] && !open) reached = &goals_[i];
    open_[i] = open;
  }
  return reached;
}

}  // namespace game
