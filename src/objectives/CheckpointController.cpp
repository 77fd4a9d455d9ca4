#include "objectives/CheckpointController.h"

#include <string>

#include "objectives/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/core/Schema.h"

namespace game {

void CheckpointController::Start() { length = int(checkpoints.size()); }

void CheckpointController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::Player) || singlecheck) return;
  int& Counter = SessionFlags::Of(world()).checkpointController.Counter;
  ++Counter;
  Log("Counter VAlue is : " + std::to_string(Counter));
  // at(): a count set from outside the route (a play script) must not index
  // past the list; the engine reports the step instead.
  if (Counter < length) checkpoints.at(size_t(Counter))->SetActive(true);
  gameObject().SetActive(false);
  singlecheck = true;
}

void CheckpointController::Describe(engine::Schema<CheckpointController>& s) {
  s.Field("checkpoints", &CheckpointController::checkpoints);
}

TRUCK_REGISTER(CheckpointController)

}  // namespace game
