/*
 * Ties ads to a panel's opening and closing, testing Instance both times because the facade may
 * differ between them.
 */
#include "ads/PanelAds.h"

#include "ads/AdsManagerCalling.h"

namespace game {

void PanelAds::OnEnable() {
  if (!AdsManagerCalling::Instance) return;
  AdsManagerCalling& ads = *AdsManagerCalling::Instance;
  ads.ShowIntertitial();
  ads.Show_MEDIUM_RECTANGLE();
  ads.HideBanner();
  ads.ShowBanner();
}

void PanelAds::OnDisable() {
  if (AdsManagerCalling::Instance) AdsManagerCalling::Instance->Hide_MEDIUM_RECTANGLE();
}

}  // namespace game
