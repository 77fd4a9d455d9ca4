#pragma once
// How a level list shows each level, the same in every list of the menu:
//
//   completed  the level's tick (`ticks[k]`, a green check on its button) shows;
//   locked     the level's lock (`locks[k]`, the dark cover with a padlock) shows.
//
// A list knows its levels in one of two ways:
//
//   marks   `marksPrefix` set ("Arcade_lvl"): level k is completed when the
//           mark prefix + k reads 1. The locks are the menu's own lock markers,
//           hidden as the level before each is completed, so `locks` is empty.
//   unlock  `unlockKey` set ("UnlockBus"), the village lists: the key holds the
//           furthest unlocked level U, which each first completion of the
//           furthest level raises by one. Levels below U are completed, levels
//           above it locked (the menu disables their buttons; the lock shows why).
//
// `progress`, when set, says how far the player is: "COMPLETED: 3 / 10".
//
// It decides each time the list opens: progress changes only in gameplay, and
// every return from gameplay reloads the menu.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ui.h"

namespace game {

class LevelListLook : public engine::Behaviour {
  TRUCK_COMPONENT(LevelListLook)
 public:
  std::vector<engine::Ref<engine::GameObject>> ticks;
  std::vector<engine::Ref<engine::GameObject>> locks;
  std::string marksPrefix;
  std::string unlockKey;
  engine::Ref<engine::Text> progress;

  void OnEnable() override;

  static void Describe(engine::Schema<LevelListLook>& s);

 private:
  bool Completed(int level) const;
};

}  // namespace game
