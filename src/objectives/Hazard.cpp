/*
 * Counts the truck's meetings with one object: trigger entries and collision starts both end in
 * Met, which ignores whatever is not tagged Player, numbers the meeting and calls onMeet unless
 * the play area holds fails.
 */
#include "objectives/Hazard.h"

#include "objectives/PlayArea.h"
#include "objectives/Tags.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/core/Schema.h"

namespace game {

namespace {
// Meetings of every hazard of the run, numbered as they happen: the last one
// is the one that ended a level.
struct HazardMeetings {
  uint64_t count = 0;
};
}  // namespace

bool Hazard::solid() const {
  const auto* collider = gameObject().GetComponent<engine::Collider>();
  return collider && !collider->isTrigger();
}

void Hazard::OnTriggerEnter(engine::Collider& other) { Met(other.gameObject()); }

void Hazard::OnCollisionEnter(engine::Collision& collision) {
  if (collision.gameObject) Met(*collision.gameObject);
}

void Hazard::Met(const engine::GameObject& other) {
  if (!other.CompareTag(tags::Player)) return;
  ++meetings_;
  // The counter is shared through the world, so numbers compare across hazards: cone, water, cone
  // again leaves the cone at 3 and the water at 2. A meeting whose fail is held still counts.
  lastMet_ = ++world().state<HazardMeetings>().count;
  if (const PlayArea* area = PlayArea::Of(world()); area && area->HoldsFails()) {
    Log("\"" + gameObject().name() + "\" met where the truck was put back: no fail before it moves");
    return;
  }
  onMeet.InvokeAll();
}

void Hazard::Describe(engine::Schema<Hazard>& s) {
  s.Field("what", &Hazard::what).Field("failText", &Hazard::failText).Field("onMeet", &Hazard::onMeet);
}

TRUCK_REGISTER(Hazard)

}  // namespace game
