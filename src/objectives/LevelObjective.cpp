/*
 * Copies one string into each linked text on enabling, skipping empty links; a later change to
 * `text` waits for the next enabling.
 */
#include "objectives/LevelObjective.h"

#include "platform/core/Schema.h"

namespace game {

void LevelObjective::OnEnable() {
  for (auto& display : displays)
    if (display) display->text = text;
}

void LevelObjective::Describe(engine::Schema<LevelObjective>& s) {
  s.Field("text", &LevelObjective::text).Field("displays", &LevelObjective::displays);
}

TRUCK_REGISTER(LevelObjective)

}  // namespace game
