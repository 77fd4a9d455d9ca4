#include "ads/AdsManagerCalling.h"

#include "platform/engine/World.h"
#include "platform/scene/Schema.h"

namespace game {

void AdsManagerCalling::Awake() {
  // No duplicate test: a facade created again by reloading its scene survives
  // too, and only the first stays Instance.
  if (dontDestroyOnload) world().DontDestroyOnLoad(gameObject());
}

void AdsManagerCalling::OnEnable() {
  if (!Instance) Instance = this;
}

bool AdsManagerCalling::Reachable() const { return services().network->Reachable(); }

void AdsManagerCalling::ShowIntertitial() {
  Log("Show Interstitial Ads...");
  if (!Reachable()) return;
  world().Trace("ad", "facade: interstitial");
}

void AdsManagerCalling::ShowRewardedVideo() {
  Log("Show Rewarded Ads...");
  if (!Reachable()) return;
  world().Trace("ad", "facade: rewarded video");
}

void AdsManagerCalling::ShowBanner() {
  if (!Reachable()) return;
  Log("Show Banner Ads...");
}

void AdsManagerCalling::HideBanner() {
  if (!Reachable()) return;
  Log("Hide Banner Ads...");
}

void AdsManagerCalling::Show_MEDIUM_RECTANGLE() {
  if (!Reachable()) return;
  Log("Show Rectangle Banner Ads...");
}

void AdsManagerCalling::Hide_MEDIUM_RECTANGLE() {
  if (!Reachable()) return;
  Log("Hide Rectangle Banner Ads...");
}

void AdsManagerCalling::Describe(engine::Schema<AdsManagerCalling>& s) {
  s.Field("dontDestroyOnload", &AdsManagerCalling::dontDestroyOnload)
      .Method("ShowIntertitial", &AdsManagerCalling::ShowIntertitial)
      .Method("ShowRewardedVideo", &AdsManagerCalling::ShowRewardedVideo)
      .Method("ShowBanner", &AdsManagerCalling::ShowBanner)
      .Method("HideBanner", &AdsManagerCalling::HideBanner)
      .Method("Show_MEDIUM_RECTANGLE", &AdsManagerCalling::Show_MEDIUM_RECTANGLE)
      .Method("Hide_MEDIUM_RECTANGLE", &AdsManagerCalling::Hide_MEDIUM_RECTANGLE);
}

TRUCK_REGISTER(AdsManagerCalling)

}  // namespace game
