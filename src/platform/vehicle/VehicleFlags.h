#pragma once
// Flags of the vehicle package that the game reads and writes (its hooks into
// the package); play scripts name them FollowCamera.cameradrop and
// GearControl.reverse. They belong to the run: the world holds one
// VehicleFlags (VehicleFlags::Of), all false when the world starts.

namespace engine {

class World;

struct FollowCameraFlags {
  // Hold the unloading view: while set, the follow camera keeps its orbit at 140
  // degrees horizontally and 2 degrees vertically around the truck.
  bool cameradrop = false;
};

struct GearControlFlags {
  // Reverse gear is selected. Written by the gear control when the gear
  // changes; the rear sensor also clears it.
  bool reverse = false;
};

struct VehicleFlags {
  FollowCameraFlags followCamera;
  GearControlFlags gearControl;

  // The flags of `world`'s run.
  static VehicleFlags& Of(World& world);
};

}  // namespace engine
