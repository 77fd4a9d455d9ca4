/*
 * Drives a panel's ads from its enable and disable events.
 */
#include "ads/PanelAds.h"

#include "ads/AdsManagerCalling.h"

namespace game {

void PanelAds::OnEnable() {
  engine::Ref<AdsManagerCalling>& facade = SessionFlags::Of(world()).adsManagerCalling.Instance;
  // Without a facade the panel opens normally, just without ads.
  if (!facade) return;
  AdsManagerCalling& ads = *facade;
  ads.ShowIntertitial();
  ads.Show_MEDIUM_RECTANGLE();
  ads.HideBanner();
  ads.ShowBanner();
}

void PanelAds::OnDisable() {
  if (auto& ads = SessionFlags::Of(world()).adsManagerCalling.Instance) ads->Hide_MEDIUM_RECTANGLE();
}

}  // namespace game
