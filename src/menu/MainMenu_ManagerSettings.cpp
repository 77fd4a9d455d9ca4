// The settings of MainMenu_Manager: the sound switch, stored under "Sound" and
// applied every frame, and the choice of driving controls, handed to the
// vehicle package, which keeps it for the run (it is not stored). None of
// these buttons plays the click.

#include "menu/MainMenu_Manager.h"
#include "platform/engine/World.h"
#include "platform/vehicle/MobileControls.h"
#include "progress/ProgressKeys.h"

namespace game {

void MainMenu_Manager::SoundOn() {
  if (store().GetInt(keys::Sound) == 0) store().SetInt(keys::Sound, 1);
}

void MainMenu_Manager::SoundOff() {
  if (store().GetInt(keys::Sound) == 1) store().SetInt(keys::Sound, 0);
}

// The master volume is the whole game's: sound turned off here stays off in
// gameplay too, until it is turned on here again.
void MainMenu_Manager::SoundSetting() {
  bool on = store().GetInt(keys::Sound) != 0;
  MainMenuSound->SetEnabled(on);
  world().SetMasterVolume(on ? 1.0f : 0.0f);
}

void MainMenu_Manager::Buttonbtnclick() { engine::MobileControls::Of(world()).SetMobileControlScheme(0); }
void MainMenu_Manager::Tiltbtnclick() { engine::MobileControls::Of(world()).SetMobileControlScheme(1); }
void MainMenu_Manager::steeringbtnclick() { engine::MobileControls::Of(world()).SetMobileControlScheme(2); }

}  // namespace game
