/*
 * Show, Hide and Toggle all go through Apply, which makes one pass over the targets in list order;
 * Describe offers the three by name.
 */
#include "platform/engine/ObjectToggle.h"

#include "platform/core/Schema.h"

namespace engine {

void ObjectToggle::Show() { Apply(Switch::On); }
void ObjectToggle::Hide() { Apply(Switch::Off); }
void ObjectToggle::Toggle() { Apply(Switch::Flip); }

void ObjectToggle::Apply(Switch how) {
  for (size_t i = 0; i < targets.size(); ++i) {
    GameObject* target = targets[i].get();
    if (!target) {
      Log("ObjectToggle (object \"" + gameObject().name() + "\"): target " + std::to_string(i) + " is not set");
      continue;
    }
    // Flip reads each target's own flag, so a mixed set stays mixed: on, off becomes off, on. Show
    // and Hide ignore the earlier state.
    target->SetActive(how == Switch::Flip ? !target->activeSelf() : how == Switch::On);
  }
}

void ObjectToggle::Describe(Schema<ObjectToggle>& s) {
  s.Field("targets", &ObjectToggle::targets)
      .Method("Show", &ObjectToggle::Show)
      .Method("Hide", &ObjectToggle::Hide)
      .Method("Toggle", &ObjectToggle::Toggle);
}

TRUCK_REGISTER(ObjectToggle)

}  // namespace engine
