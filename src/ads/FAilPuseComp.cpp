/*
 * Registers the component; its behaviour on opening and closing is inherited from PanelAds.
 */
#include "ads/FAilPuseComp.h"

#include "platform/core/Schema.h"

namespace game {

TRUCK_REGISTER(FAilPuseComp)

}  // namespace game
