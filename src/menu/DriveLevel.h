#pragma once
// Lock markers of the truck driving level list (mode 5): marks "Drive_lvl0" to "Drive_lvl8".

#include "menu/LockMarkerScript.h"

namespace game {

class DriveLevel : public LockMarkerScript {
  TRUCK_COMPONENT(DriveLevel)
 public:
  DriveLevel() : LockMarkerScript(keys::DriveMarks) {}

  static void Describe(engine::Schema<DriveLevel>& s);
};

}  // namespace game
