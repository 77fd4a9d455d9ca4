#pragma once
// The panel ad hook (PanelAds) on the fail, pause and completion panels.

#include "ads/PanelAds.h"

namespace game {

class FAilPuseComp : public PanelAds {
  TRUCK_COMPONENT(FAilPuseComp)
};

}  // namespace game
