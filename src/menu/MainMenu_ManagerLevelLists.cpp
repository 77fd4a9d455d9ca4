// The level lists of MainMenu_Manager, set up before the menu's first frame.
//
// The two village modes lock their level buttons from an unlock count. The
// parking, trailer and driving lists (ten levels each) never lock a button:
// lock markers laid over the list, which catch the touches, are hidden as
// levels are completed (LockMarkers).

#include "menu/LockMarkers.h"
#include "menu/MainMenu_Manager.h"
#include "platform/engine/World.h"
#include "progress/ProgressKeys.h"

namespace game {

void MainMenu_Manager::SetUpLevelLists() {
  LockVillageLevels();
  LockVillageAnimLevels();
  LockMarkers::HideCompleted(store(), keys::ArcadeMarks, ParkingLvls);
  LockMarkers::HideCompleted(store(), keys::TransMarks, TrailerLvls);
  LockMarkers::HideCompleted(store(), keys::DriveMarks, DrivingLvls);
}

// Button i opens once level i is unlocked ("UnlockBus" is the highest open
// index). Unset entries are skipped.
void MainMenu_Manager::LockVillageLevels() {
  for (size_t i = 0; i < LevelsTruck.size(); ++i) {
    int unlocked = store().GetInt(keys::UnlockBus);
    if (LevelsTruck[i]) LevelsTruck[i]->interactable = int(i) <= unlocked;
  }
}

// As above with "UnlockAnim"; a locked button of this mode also loses its
// label. A label missing from the list is skipped like an unset one.
void MainMenu_Manager::LockVillageAnimLevels() {
  for (size_t i = 0; i < LevelTruck2.size(); ++i) {
    int unlocked = store().GetInt(keys::UnlockAnim);
    engine::Ref<engine::Button> button = LevelTruck2[i];
    if (int(i) > unlocked) {
      if (button) button->interactable = false;
      if (i < Leveltext2.size() && Leveltext2[i]) Leveltext2[i]->SetActive(false);
    } else if (button) {
      button->interactable = true;
    }
  }
}

}  // namespace game
