#pragma once
// On a completion panel: each time the panel opens, it activates the object
// that stands for the level just played, in the list of the current mode
// (Mode1, Mode2 or Mode3, indexed by that mode's current-level key). Objects
// are only ever activated; other modes, and levels outside the list, activate
// nothing.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

class CompleteAnalytics : public engine::Behaviour {
  TRUCK_COMPONENT(CompleteAnalytics)
 public:
  std::vector<engine::Ref<engine::GameObject>> Mode1;
  std::vector<engine::Ref<engine::GameObject>> Mode2;
  std::vector<engine::Ref<engine::GameObject>> Mode3;

  void OnEnable() override;

  static void Describe(engine::Schema<CompleteAnalytics>& s);
};

}  // namespace game
