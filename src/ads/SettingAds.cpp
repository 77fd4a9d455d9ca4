/*
 * Registers the component, whose whole behaviour is inherited from PanelAds.
 */
#include "ads/SettingAds.h"

#include "platform/scene/Schema.h"

namespace game {

TRUCK_REGISTER(SettingAds)

}  // namespace game
