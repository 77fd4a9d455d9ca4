#pragma once
// Lock markers of the truck parking level list (mode 3): marks "Arcade_lvl0" to "Arcade_lvl8".

#include "menu/LockMarkerScript.h"

namespace game {

class Arcadelevelcolor : public LockMarkerScript {
  TRUCK_COMPONENT(Arcadelevelcolor)
 public:
  Arcadelevelcolor() : LockMarkerScript(keys::ArcadeMarks) {}

  static void Describe(engine::Schema<Arcadelevelcolor>& s);
};

}  // namespace game
