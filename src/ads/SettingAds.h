#pragma once
// The panel ad hook (PanelAds) on the settings panel.

#include "ads/PanelAds.h"

namespace game {

class SettingAds : public PanelAds {
  TRUCK_COMPONENT(SettingAds)
};

}  // namespace game
