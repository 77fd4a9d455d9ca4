#pragma once
// Lock markers of the parking, trailer and driving level lists: objects laid
// over the level list, marker k hidden once level k of the mode is complete
// (its mark reads exactly 1). Level 9 unlocks nothing, so there are markers
// for 0 to 8 only. Markers are only ever hidden; each menu visit loads the
// scene afresh, so the scene's own state plus the marks decide what shows.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace game {

class LockMarkers {
 public:
  static constexpr int kCount = 9;

  // Hides marker k for every completed level k from 0 to 8. A marker list must
  // hold nine set markers: a completed level whose marker is missing is a
  // scene error, reported as a missing reference.
  static void HideCompleted(const engine::ProgressStore& store, const keys::LevelMarks& marks,
                            const std::vector<engine::Ref<engine::GameObject>>& markers);
};

}  // namespace game
