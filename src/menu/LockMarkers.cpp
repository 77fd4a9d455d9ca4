/*
 * Turns completion marks into hidden markers, reading one mark per level.
 */
#include "menu/LockMarkers.h"

namespace game {

void LockMarkers::HideCompleted(const engine::ProgressStore& store, const keys::LevelMarks& marks,
                                const std::vector<engine::Ref<engine::GameObject>>& markers) {
  for (int k = 0; k < kCount; ++k) {
    if (store.GetInt(marks[k]) != 1) continue;
    // A list that is too short gives the same null reference as an unset entry.
    engine::Ref<engine::GameObject> marker = k < int(markers.size()) ? markers[k] : nullptr;
    marker->SetActive(false);
  }
}

}  // namespace game
