/*
 * Polls the stored sound value and the vehicle package's scheme, and paints both onto the buttons
 * and the status line. It changes no setting itself and needs no call from the code that does.
 */
#include "menu/SettingsDisplay.h"

#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"
#include "platform/vehicle/MobileControls.h"
#include "progress/ProgressKeys.h"

namespace game {

std::string SettingsDisplay::StatusLine(bool withSound, bool soundIsOn, int scheme) {
  std::string steering = std::string("STEERING: ") + engine::SchemeName(engine::ControlScheme(scheme));
  if (!withSound) return steering;
  // The escaped bytes are the middle dot in UTF-8; the space after them ends the hex escape.
  return std::string(soundIsOn ? "SOUND ON" : "SOUND OFF") + "  \xC2\xB7  " + steering;
}

void SettingsDisplay::Light(engine::Ref<engine::Image>& button, bool chosen) const {
  if (button) button->color = chosen ? chosenColor : otherColor;
}

void SettingsDisplay::Update() {
  bool on = store().GetInt(keys::Sound) != 0;
  int scheme = int(engine::MobileControls::Of(world()).scheme());
  Light(soundOn, on);
  Light(soundOff, !on);
  // With three buttons and scheme 1, the second is lit; a scheme number past the list lights none.
  for (size_t i = 0; i < schemes.size(); ++i) Light(schemes[i], int(i) == scheme);
  if (status) {
    // One sound button set is enough for the line to mention sound.
    std::string line = StatusLine(soundOn || soundOff, on, scheme);
    if (status->text != line) status->text = std::move(line);
  }
}

void SettingsDisplay::Describe(engine::Schema<SettingsDisplay>& s) {
  s.Field("soundOn", &SettingsDisplay::soundOn)
      .Field("soundOff", &SettingsDisplay::soundOff)
      .Field("schemes", &SettingsDisplay::schemes)
      .Field("status", &SettingsDisplay::status)
      .Field("chosenColor", &SettingsDisplay::chosenColor)
      .Field("otherColor", &SettingsDisplay::otherColor);
}

TRUCK_REGISTER(SettingsDisplay)

}  // namespace game
