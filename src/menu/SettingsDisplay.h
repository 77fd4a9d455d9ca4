#pragma once
// Shows what the settings hold now, so that a player sees the choice they made:
// the button of the current sound state and the button of the chosen steering
// scheme in `chosenColor`, the others in `otherColor`, and a line that says
// both in words ("SOUND ON  ·  STEERING: BUTTONS"). Sound counts as on while
// "Sound" is not 0, as the menu applies it; the scheme is the vehicle
// package's, named as every screen names it (SchemeName).
//
// It refreshes every frame, so a tap shows at once and a choice made on
// another screen (the village's pause panel) shows here too. Any button may be
// left unset: the village pause panel has the scheme buttons only, and its line
// then speaks of the steering alone.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/engine/Ui.h"

namespace game {

class SettingsDisplay : public engine::Behaviour {
  TRUCK_COMPONENT(SettingsDisplay)
 public:
  engine::Ref<engine::Image> soundOn;
  engine::Ref<engine::Image> soundOff;
  std::vector<engine::Ref<engine::Image>> schemes;  // by scheme number, 0 up
  engine::Ref<engine::Text> status;
  engine::Color chosenColor{0.24f, 0.86f, 0.52f, 1};
  engine::Color otherColor{0.36f, 0.43f, 0.49f, 1};

  void Update() override;

  // The line for the state given (`withSound` false: the steering alone).
  static std::string StatusLine(bool withSound, bool soundIsOn, int scheme);

  static void Describe(engine::Schema<SettingsDisplay>& s);

 private:
  void Light(engine::Ref<engine::Image>& button, bool chosen) const;
};

}  // namespace game
