#pragma once
// What sets the three mode session managers apart. Truck parking, trailer
// parking and truck driving run the same session (ModeSession); each mode only
// fills in this table.

#include <string_view>

#include "progress/ProgressKeys.h"
#include "progress/SessionFlags.h"

namespace game {

struct ModeRules {
  std::string_view levelKey;      // the mode's current-level key, 0-based
  const keys::LevelMarks* marks;  // completion marks by level index
  // The mode's outcome and request flags among the run's (SessionFlags.h).
  ModeFlags SessionFlags::*flags;
  // The parking mode freezes the chosen truck and cuts to its completion camera.
  bool completionCameras;
  double completionWait;  // seconds of scaled time before the completion panel
  int completionCoins;
  // The parking mode tops up network B's rewarded video at level start.
  std::string_view rewardedPlacement;  // empty: no request
  std::string_view markLogLine;        // empty: the mark is written silently
  // The driving mode fades in from black each time its manager is activated.
  double fadeSeconds;  // 0: no fade
  // Whether a level of the mode starts its checkpoint chain from a count
  // (CheckpointController.Counter) set back to 0 at level start, as the outcome
  // flags are, for the count an earlier level left would skip checkpoints of
  // this one (nothing else resets it outside the village's pickups). False: a
  // mode without checkpoints.
  bool resetsCheckpointCount;
};

}  // namespace game
