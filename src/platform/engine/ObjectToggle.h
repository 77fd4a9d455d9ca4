#pragma once
// Switches objects on and off from a button, for panels that need no script of
// their own (an info panel's open and close buttons, a tab): Show and Hide set
// every target, Toggle flips each one. A target that is not set (or has been
// destroyed) is skipped and named in the log, so the other targets still
// switch.

#include <vector>

#include "platform/engine/Behaviour.h"

namespace engine {

class ObjectToggle : public Behaviour {
  TRUCK_COMPONENT(ObjectToggle)
 public:
  std::vector<Ref<GameObject>> targets;

  void Show();
  void Hide();
  void Toggle();

  static void Describe(Schema<ObjectToggle>& s);

 private:
  enum class Switch { On, Off, Flip };
  void Apply(Switch how);
};

}  // namespace engine
