/*
 * Passes the screens' ad requests on to the mediator found in the session flags. Full-screen
 * requests go to the A-first fallbacks, so network B is tried when network A has nothing loaded;
 * banner requests go straight to the mediator's views. The mediator is looked up on each call and
 * never kept, so one that appears later is found.
 */
#include "ads/AdsManagerCalling.h"

#include "ads/AdNetworkMediator.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"

namespace game {

void AdsManagerCalling::Awake() {
  // No duplicate test: a facade created again by reloading its scene survives
  // too, and only the first stays Instance.
  if (dontDestroyOnload) world().DontDestroyOnLoad(gameObject());
}

void AdsManagerCalling::OnEnable() {
  // The first facade enabled takes the slot and later ones leave it alone. Once that object is
  // gone the Ref tests false, and the next facade enabled takes over.
  if (auto& instance = SessionFlags::Of(world()).adsManagerCalling.Instance; !instance) instance = this;
}

bool AdsManagerCalling::Reachable() const { return services().network->Reachable(); }

AdNetworkMediator* AdsManagerCalling::Mediator() const {
  return SessionFlags::Of(world()).adNetworkMediator.instance.get();
}

void AdsManagerCalling::ShowIntertitial() {
  // Logged before the network test, so the line appears offline too; the banner methods log only
  // when reachable.
  Log("Show Interstitial Ads...");
  if (!Reachable()) return;
  if (auto* mediator = Mediator()) mediator->CallA_B_Interstitial();
}

void AdsManagerCalling::ShowRewardedVideo() {
  Log("Show Rewarded Ads...");
  // Offline the call ends here, before the mediator and its connection toast are reached.
  if (!Reachable()) return;
  if (auto* mediator = Mediator()) mediator->CallA_B_RewardeVideo();
}

void AdsManagerCalling::ShowBanner() {
  if (!Reachable()) return;
  Log("Show Banner Ads...");
  if (auto* mediator = Mediator(); mediator && mediator->bannerView) mediator->bannerView->Show();
}

void AdsManagerCalling::HideBanner() {
  if (!Reachable()) return;
  Log("Hide Banner Ads...");
  if (auto* mediator = Mediator(); mediator && mediator->bannerView) mediator->bannerView->Hide();
}

void AdsManagerCalling::Show_MEDIUM_RECTANGLE() {
  if (!Reachable()) return;
  Log("Show Rectangle Banner Ads...");
  if (auto* mediator = Mediator(); mediator && mediator->bannerViewRetangle) mediator->bannerViewRetangle->Show();
}

void AdsManagerCalling::Hide_MEDIUM_RECTANGLE() {
  if (!Reachable()) return;
  Log("Hide Rectangle Banner Ads...");
  if (auto* mediator = Mediator(); mediator && mediator->bannerViewRetangle) mediator->bannerViewRetangle->Hide();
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
