#pragma once
// Calls script methods when something enters or leaves this object's trigger
// volume: a hazard bound to the session's fail method, say. Only colliders
// whose object carries `tag` count (any collider when `tag` is empty).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MethodBinding.h"

namespace engine {

class TriggerEvents : public Component {
  TRUCK_COMPONENT(TriggerEvents)
 public:
  std::string tag = "Player";
  MethodBindings onEnter;
  MethodBindings onExit;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(Schema<TriggerEvents>& s);

 private:
  bool Counts(const Collider& other) const;
};

}  // namespace engine
