#pragma once
// What the player is to do in a level, in a few words, on screen from the
// level's start: each time the level's object is activated (the session
// manager activates the chosen level) every text of `displays` gets `text`.
// One on each level object, so the HUD's objective line, and the village's
// briefing, speak of the level being played.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class LevelObjective : public engine::Behaviour {
  TRUCK_COMPONENT(LevelObjective)
 public:
  std::string text;
  std::vector<engine::Ref<engine::Text>> displays;

  void OnEnable() override;

  static void Describe(engine::Schema<LevelObjective>& s);
};

}  // namespace game
