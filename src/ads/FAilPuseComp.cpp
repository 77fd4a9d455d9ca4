/*
 * Registers the component, whose whole behaviour is inherited from PanelAds.
 */
#include "ads/FAilPuseComp.h"

#include "platform/scene/Schema.h"

namespace game {

TRUCK_REGISTER(FAilPuseComp)

}  // namespace game
