#pragma once
// Process-wide flags of the vehicle package that the game reads and writes
// (its hooks into the package). FollowCamera and GearControl derive from these,
// so the game names them FollowCamera::cameradrop and GearControl::reverse.

namespace engine {

struct FollowCameraFlags {
  // Hold the unloading view: while set, the follow camera keeps its orbit at 140
  // degrees horizontally and 2 degrees vertically around the truck.
  static inline bool cameradrop = false;
};

struct GearControlFlags {
  // Reverse gear is selected. Written by the gear control when the gear
  // changes; the rear sensor also clears it.
  static inline bool reverse = false;
};

}  // namespace engine
