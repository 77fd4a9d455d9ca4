/*
 * Registers the component; opening and closing are handled by the inherited PanelAds methods.
 */
#include "ads/SettingAds.h"

#include "platform/core/Schema.h"

namespace game {

TRUCK_REGISTER(SettingAds)

}  // namespace game
