#include "ads/ModeSelectionAd.h"

#include "ads/AdsManagerCalling.h"
#include "platform/core/Schema.h"

namespace game {

void ModeSelectionAd::OnEnable() {
  if (AdsManagerCalling::Instance) AdsManagerCalling::Instance->ShowIntertitial();
}

TRUCK_REGISTER(ModeSelectionAd)

}  // namespace game
