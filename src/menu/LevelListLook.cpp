/*
 * Turns stored progress into ticks, locks and a completed count whenever the list is enabled;
 * Completed decides each level, and OnEnable applies the answers.
 */
#include "menu/LevelListLook.h"

#include "platform/core/Schema.h"
#include "platform/store/ProgressStore.h"

namespace game {

bool LevelListLook::Completed(int level) const {
  // The unlock key takes precedence over marks. With 3 stored, levels 0 to 2 are completed, 3 is
  // open and 4 upwards are locked.
  if (!unlockKey.empty()) return level < store().GetInt(unlockKey);
  return !marksPrefix.empty() && store().GetInt(marksPrefix + std::to_string(level)) == 1;
}

void LevelListLook::OnEnable() {
  int completed = 0;
  for (size_t k = 0; k < ticks.size(); ++k) {
    bool done = Completed(int(k));
    // An entry with an unset tick still counts in both numbers.
    completed += done;
    if (ticks[k]) ticks[k]->SetActive(done);
  }
  if (progress)
    progress->text = "COMPLETED: " + std::to_string(completed) + " / " + std::to_string(ticks.size());
  if (unlockKey.empty()) return;
  int unlocked = store().GetInt(unlockKey);
  for (size_t k = 0; k < locks.size(); ++k)
    if (locks[k]) locks[k]->SetActive(int(k) > unlocked);
}

void LevelListLook::Describe(engine::Schema<LevelListLook>& s) {
  s.Field("ticks", &LevelListLook::ticks)
      .Field("locks", &LevelListLook::locks)
      .Field("marksPrefix", &LevelListLook::marksPrefix)
      .Field("unlockKey", &LevelListLook::unlockKey)
      .Field("progress", &LevelListLook::progress);
}

TRUCK_REGISTER(LevelListLook)

}  // namespace game
