/*
 * Asks the shared facade for an interstitial on each enable, and skips it without one.
 */
#include "ads/ModeSelectionAd.h"

#include "ads/AdsManagerCalling.h"
#include "platform/core/Schema.h"

namespace game {

void ModeSelectionAd::OnEnable() {
  if (auto& ads = SessionFlags::Of(world()).adsManagerCalling.Instance) ads->ShowIntertitial();
}

TRUCK_REGISTER(ModeSelectionAd)

}  // namespace game
