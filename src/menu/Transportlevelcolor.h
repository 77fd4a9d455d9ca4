#pragma once
// Lock markers of the trailer parking level list (mode 4): marks "Trans_lvl0" to "Trans_lvl8".

#include "menu/LockMarkerScript.h"

namespace game {

class Transportlevelcolor : public LockMarkerScript {
  TRUCK_COMPONENT(Transportlevelcolor)
 public:
  Transportlevelcolor() : LockMarkerScript(keys::TransMarks) {}

  static void Describe(engine::Schema<Transportlevelcolor>& s);
};

}  // namespace game
