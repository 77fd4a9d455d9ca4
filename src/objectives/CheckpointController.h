#pragma once
// One checkpoint of a route's chain. Every checkpoint of a route carries its own
// controller with the same list; the route starts with element 0 shown and the
// rest hidden. Passing one hides it and shows the element after the count of
// checkpoints passed so far.
//
// The count (Counter) is shared by every checkpoint of the run and only the
// village pickup resets it, so a route that follows another without a pickup
// goes on from the old count.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "progress/SessionFlags.h"

namespace game {

class CheckpointController : public engine::Behaviour {
  TRUCK_COMPONENT(CheckpointController)
 public:
  std::vector<engine::Ref<engine::GameObject>> checkpoints;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::Schema<CheckpointController>& s);

 private:
  int length = 0;
  bool singlecheck = false;
};

}  // namespace game
