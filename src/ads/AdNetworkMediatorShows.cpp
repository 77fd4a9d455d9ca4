// The mediator's requests and shows: network A's banner views, interstitial and
// rewarded ad with their event handlers, network B's placements with the
// listener, the fallbacks between the two networks, and the app-open
// suppression flag.
//
// Every full-screen ad the mediator shows, interstitial or rewarded, raises
// AppOpenAdManager.IsAppOpenCall just before the show: the player comes back
// from it to the game, not to a "Welcome back" ad on top of it. The flag
// falls a second (scaled) after the ad ends, whichever network showed it.

#include "ads/AdNetworkMediator.h"
#include "ads/AdTexts.h"

#include "ads/RewardedData.h"
#include "ads/AppOpenAdManager.h"
#include "platform/ads/BannerAreas.h"
#include "platform/engine/Services.h"
#include "platform/engine/World.h"

namespace game {

// Turns a member method into the std::function that an ad event takes. Args is deduced from the
// method pointer, so one template serves events without arguments and those that carry an AdError
// or a Reward. The lambda holds a Ref and not a bare this: an ad object can raise events after the
// mediator is gone, and then the Ref tests false and the event is dropped.
template <class... Args>
std::function<void(Args...)> AdNetworkMediator::Handler(void (AdNetworkMediator::*method)(Args...)) {
  engine::Ref<AdNetworkMediator> self(this);
  return [self, method](Args... args) {
    if (!self) return;
    AdNetworkMediator& m = *self;
    m.world().Invoke(m, "ad event", [&] { (m.*method)(args...); });
  };
}

// --- network A requests ----------------------------------------------------------------

void AdNetworkMediator::SubscribeBanner(engine::ads::BannerView& banner) {
  // Both banner views get these same four handlers, so the toasts do not tell which of the two
  // raised an event.
  banner.OnAdLoaded += Handler(&AdNetworkMediator::HandleOnAdLoaded);
  banner.OnAdFailedToLoad += Handler(&AdNetworkMediator::HandleOnAdFailedToLoad);
  banner.OnAdOpening += Handler(&AdNetworkMediator::HandleOnAdOpened);
  banner.OnAdClosed += Handler(&AdNetworkMediator::HandleOnAdClosed);
}

void AdNetworkMediator::RequestNetworkABanner() {
  bannerView = networkA().CreateBannerView(NetworkA_Banner_Id, engine::ads::kTopBanner.size,
                                           engine::ads::kTopBanner.position);
  // The handlers go on before LoadAd, so that a load that ends at once still finds them attached.
  // The other requests keep the same order.
  SubscribeBanner(*bannerView);
  bannerView->LoadAd({});
}

void AdNetworkMediator::RequestNetworkAMediumRectangleBanner() {
  // Uses the same ad unit as the top banner; size, position and the member that holds the view
  // differ.
  bannerViewRetangle = networkA().CreateBannerView(NetworkA_Banner_Id, engine::ads::kMediumRectangle.size,
                                                   engine::ads::kMediumRectangle.position);
  SubscribeBanner(*bannerViewRetangle);
  bannerViewRetangle->LoadAd({});
}

// Each call builds a new interstitial, and handlers belong to the object, so all four are attached
// again. It runs after an interstitial closes, when CallNetworkAInterstitial finds none loaded,
// and as the last step of CallA_B_Interstitial when that turned to network B. Nothing is shown
// from here.
void AdNetworkMediator::RequestNetworkAInterstitial() {
  interstitial = networkA().CreateInterstitial(NetworkA_InterStitial_Id);
  interstitial->OnAdLoaded += Handler(&AdNetworkMediator::HandleOnInterstitialLoaded);
  interstitial->OnAdFailedToLoad += Handler(&AdNetworkMediator::HandleOnInterstitialFailedToLoad);
  interstitial->OnAdOpening += Handler(&AdNetworkMediator::HandleOnInterstitialOpened);
  interstitial->OnAdClosed += Handler(&AdNetworkMediator::HandleOnInterstitialClosed);
  interstitial->LoadAd({});
}

void AdNetworkMediator::RequestNetworkARewardBasedVideo() {
  rewardedAd = networkA().CreateRewardedAd(NetworkA_RewardedVideo_Id);
  rewardedAd->OnAdLoaded += Handler(&AdNetworkMediator::HandleRewardedAdLoaded);
  rewardedAd->OnAdFailedToLoad += Handler(&AdNetworkMediator::HandleRewardedAdFailedToLoad);
  rewardedAd->OnAdOpening += Handler(&AdNetworkMediator::HandleRewardedAdOpening);
  rewardedAd->OnAdFailedToShow += Handler(&AdNetworkMediator::HandleRewardedAdFailedToShow);
  // Earning and closing are separate events: the first pays the coins, the second pays nothing.
  rewardedAd->OnUserEarnedReward += Handler(&AdNetworkMediator::HandleUserEarnedReward);
  rewardedAd->OnAdClosed += Handler(&AdNetworkMediator::HandleRewardedAdClosed);
  rewardedAd->LoadAd({});
}

// --- readiness and plain shows -----------------------------------------------------------

bool AdNetworkMediator::InterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
// The pointer is null until the first request, so it is tested before IsLoaded.
bool AdNetworkMediator::RewardedLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
bool AdNetworkMediator::NetworkBDefaultReady() const { return networkB().IsReady(); }
bool AdNetworkMediator::NetworkBRewardedReady() const { return networkB().IsReady(kRewardedPlacement); }
// The pointer is not tested here: the caller must have had true from InterstitialLoaded just
// before. ShowRewardedA depends on RewardedLoaded in the same way.
void AdNetworkMediator::ShowInterstitialA() { interstitial->Show(); }
void AdNetworkMediator::ShowRewardedA() { rewardedAd->Show(); }
void AdNetworkMediator::ShowInterstitialB() { networkB().Show(kInterstitialPlacement); }
void AdNetworkMediator::ShowRewardedB() { networkB().Show(kRewardedPlacement); }

void AdNetworkMediator::EnsureNetworkA() {
  // Network A's three loaded handlers also raise isNetworkAInit, which turns this into a no-op; a
  // failed load leaves the flag as it was.
  if (!isNetworkAInit) InitializeNetworkA();
}

void AdNetworkMediator::EnsureNetworkB() {
  // Network B is asked for its own state, where network A is judged by the mediator's flag.
  if (!networkB().IsInitialized()) InitializeNetworkB();
}

// --- single-network shows -----------------------------------------------------------------

void AdNetworkMediator::CallNetworkAInterstitial() {
  if (!IsInternetAvailabel()) return;
  EnsureNetworkA();
  if (InterstitialLoaded()) {
    // AppOpenAdManager::OnApplicationPause reads this flag when the game resumes and returns if it
    // is true, so raising it after Show could be too late. It is raised only in the branch that
    // shows, because the events at the end of an ad are what lower it again.
    flags().appOpenAdManager.IsAppOpenCall = true;
    ShowInterstitialA();
  } else {
    // This call shows nothing; the request prepares an ad for a later one.
    RequestNetworkAInterstitial();
    TestToast("NetworkA Interstitial is not Ready", false);
  }
}

void AdNetworkMediator::CallNetworkARewardedVideo() {
  if (!IsInternetAvailabel()) {
    // A missing connection is told to the player here, while CallNetworkAInterstitial returns
    // without a word.
    Toast(kNoInternet, true);
    return;
  }
  EnsureNetworkA();
  if (RewardedLoaded()) {
    flags().appOpenAdManager.IsAppOpenCall = true;
    ShowRewardedA();
  } else {
    TestToast("NetworkA Rewarded Video is not Ready, Requesting", false);
    RequestNetworkARewardBasedVideo();
  }
}

void AdNetworkMediator::NetworkBRewardedVideo() {
  if (!IsInternetAvailabel()) {
    Toast("Please Connect to Internet", true);
    return;
  }
  EnsureNetworkB();
  // When the placement is not ready no request follows, unlike in network A's methods; a later
  // call simply asks IsReady again. The coins for a watched video are paid in OnNetworkBDidFinish,
  // not here.
  if (NetworkBRewardedReady()) {
    TestToast("RewardedVideo ad function is called", false);
    flags().appOpenAdManager.IsAppOpenCall = true;
    ShowRewardedB();
  } else {
    TestToast("RewardedVideo  function is not ready", false);
  }
}

// The diagnostics are all that differs between the plain and the video interstitial of network B;
// placement and steps are the same.
struct AdNetworkMediator::NetworkBInterstitialTexts {
  const char* called;
  const char* notReady;
};

void AdNetworkMediator::ShowNetworkBInterstitial(const NetworkBInterstitialTexts& texts) {
  if (!IsInternetAvailabel()) return;
  EnsureNetworkB();
  if (networkB().IsReady(kInterstitialPlacement)) {
    TestToast(texts.called, false);
    flags().appOpenAdManager.IsAppOpenCall = true;
    ShowInterstitialB();
  } else {
    TestToast(texts.notReady, false);
  }
}

void AdNetworkMediator::NetworkBInterstitial() {
  ShowNetworkBInterstitial({"Interstitial ad function is called", "Interstitial ad function not ready"});
}

void AdNetworkMediator::NetworkBInterstitial_Video() {
  ShowNetworkBInterstitial({"video Interstitial ad function is called", "video Interstitial ad function not ready"});
}

// --- fallbacks -------------------------------------------------------------------------------

// What sets the four fallbacks apart; RunFallback does the rest.
struct AdNetworkMediator::Fallback {
  bool warnOffline;    // without network, show the connection toast (else return silently)
  bool networkAFirst;  // which network is ensured first
  // In the four fallbacks this belongs to the network that networkAFirst puts first, so it is
  // asked only after that network was ensured.
  bool (AdNetworkMediator::*firstReady)() const;
  // Called only after firstReady returned true, which the untested pointers in ShowInterstitialA
  // and ShowRewardedA rely on.
  void (AdNetworkMediator::*showFirst)();
  const char* shownToast;
  const char* switchToast;
  // A complete single-network show: it repeats the connection and initialization checks, tests its
  // own ad and raises the flag itself, so RunFallback does none of that for it.
  void (AdNetworkMediator::*otherNetwork)();
  void (AdNetworkMediator::*afterOther)();  // or nullptr
};

// Shows the first network's ad if it is ready, else hands over to the other network. For example,
// CallA_B_Interstitial with no network A ad loaded skips the ready branch, shows the switch toast,
// lets NetworkBInterstitial show its ad if that is ready, and then requests a network A
// interstitial for the next call.
void AdNetworkMediator::RunFallback(const Fallback& f) {
  if (!IsInternetAvailabel()) {
    if (f.warnOffline) Toast(kNoInternet, true);
    return;
  }
  // Both networks are ensured before either ad is tested, even when the first one's ad will be
  // shown, so a first call also starts the one held in reserve.
  if (f.networkAFirst) {
    EnsureNetworkA();
    EnsureNetworkB();
  } else {
    EnsureNetworkB();
    EnsureNetworkA();
  }
  if ((this->*f.firstReady)()) {
    flags().appOpenAdManager.IsAppOpenCall = true;
    (this->*f.showFirst)();
    TestToast(f.shownToast, false);
    return;
  }
  TestToast(f.switchToast, false);
  (this->*f.otherNetwork)();
  // Only the A-first fallbacks need this step: network B's methods never request a network A ad.
  // The B-first ones pass nullptr, since CallNetworkAInterstitial and CallNetworkARewardedVideo
  // send their own request when nothing is loaded.
  if (f.afterOther) (this->*f.afterOther)();
}

namespace {
constexpr const char* kSwitchToNetworkBInterstitial = "Switch to NetworkB Interstitial";
}

void AdNetworkMediator::CallA_B_Interstitial() {
  // The leading false keeps this silent offline, as both interstitial fallbacks are; the two
  // rewarded ones warn the player.
  RunFallback({false, true, &AdNetworkMediator::InterstitialLoaded, &AdNetworkMediator::ShowInterstitialA,
               "NetworkA Interstitial is Shown", kSwitchToNetworkBInterstitial, &AdNetworkMediator::NetworkBInterstitial,
               &AdNetworkMediator::RequestNetworkAInterstitial});
}

// Tests network B's default placement, yet shows "Interstitial_Android".
void AdNetworkMediator::CallB_A_Interstitial() {
  RunFallback({false, false, &AdNetworkMediator::NetworkBDefaultReady, &AdNetworkMediator::ShowInterstitialB,
               "Interstitial ad function is called", kSwitchToNetworkBInterstitial,
               &AdNetworkMediator::CallNetworkAInterstitial, nullptr});
}

void AdNetworkMediator::CallA_B_RewardeVideo() {
  RunFallback({true, true, &AdNetworkMediator::RewardedLoaded, &AdNetworkMediator::ShowRewardedA,
               "NetworkA Rewarded Video is Called", "Switch to NetworkB Rewarded Video",
               &AdNetworkMediator::NetworkBRewardedVideo, &AdNetworkMediator::RequestNetworkARewardBasedVideo});
}

void AdNetworkMediator::CallB_A_RewardeVideo() {
  // Here the readiness test and the show name the same placement, kRewardedPlacement, so a true
  // answer is about the very ad that is shown.
  RunFallback({true, false, &AdNetworkMediator::NetworkBRewardedReady, &AdNetworkMediator::ShowRewardedB,
               "NetworkB Rewarded Video is Called", "Switch to NetworkA Rewarded Video",
               &AdNetworkMediator::CallNetworkARewardedVideo, nullptr});
}

// --- banners and the interstitial, for scene buttons ---------------------------------------------

void AdNetworkMediator::ShowBannerCall() {
  // The view exists only after RequestNetworkABanner; before that, showing or hiding does nothing
  // and is not remembered for later.
  if (bannerView) bannerView->Show();
}
void AdNetworkMediator::HideBannerCall() {
  if (bannerView) bannerView->Hide();
}
void AdNetworkMediator::ShowRetangleBannerCall() {
  if (bannerViewRetangle) bannerViewRetangle->Show();
}
void AdNetworkMediator::HideRetangleBannerCall() {
  if (bannerViewRetangle) bannerViewRetangle->Hide();
}
void AdNetworkMediator::CallDestroyNetworkAInterstitial() {
  // The pointer stays set after Destroy; the next RequestNetworkAInterstitial puts a new object in
  // its place.
  if (interstitial) interstitial->Destroy();
}

// --- app-open suppression ---------------------------------------------------------------------

// Scaled time: while the game stands still, so does the suppression.
void AdNetworkMediator::AppOpenCallWait() { Schedule(&AdNetworkMediator::AppOpenCallMethod, 1.0); }
// The flag is one boolean in the session flags and not a count: a single call lowers it, however
// many shows raised it.
void AdNetworkMediator::AppOpenCallMethod() { flags().appOpenAdManager.IsAppOpenCall = false; }

// --- network A events --------------------------------------------------------------------------

void AdNetworkMediator::HandleOnAdLoaded() {
  // A loaded ad shows that network A is up, so EnsureNetworkA need not initialize it again.
  isNetworkAInit = true;
  TestToast("HandleAdLoaded event received", false);
}

void AdNetworkMediator::HandleOnAdFailedToLoad(const engine::ads::AdError& error) {
  // A failed banner load is only reported; no new request is made from here.
  TestToast("HandleFailedToReceiveAd event received with message: " + error.message, false);
}

void AdNetworkMediator::HandleOnAdOpened() { TestToast("HandleAdOpened event received", false); }
void AdNetworkMediator::HandleOnAdClosed() { TestToast("HandleOnAdClosed called from call back", false); }

void AdNetworkMediator::HandleOnInterstitialLoaded() {
  isNetworkAInit = true;
  TestToast(std::string("InterstitialLoaded from call back Init :") + TrueFalse(isNetworkAInit), true);
}

void AdNetworkMediator::HandleOnInterstitialFailedToLoad(const engine::ads::AdError&) {
  // There is no retry here. The next request comes from a later CallNetworkAInterstitial or
  // CallA_B_Interstitial that finds no ad loaded.
  TestToast("HandleOnInterstitialFailedToLoad is called from call back ", true);
}

void AdNetworkMediator::HandleOnInterstitialOpened() {
  TestToast("HandleOnInterstitialOpened is called from call back ", true);
}

void AdNetworkMediator::HandleOnInterstitialClosed() {
  // The replacement is requested as soon as the old ad closes, which gives it the time until the
  // next show to load. It overwrites the interstitial member, so code after this line no longer
  // reaches the closed ad through it.
  RequestNetworkAInterstitial();
  AppOpenCallWait();
  TestToast("HandleOnInterstitialClosed is called from call back ", true);
}

void AdNetworkMediator::HandleRewardedAdLoaded() {
  isNetworkAInit = true;
  TestToast("HandleRewardBasedVideoLoaded event received", false);
}

void AdNetworkMediator::HandleRewardedAdFailedToLoad(const engine::ads::AdError& error) {
  TestToast("HandleRewardBasedVideoFailedToLoad event received with message: " + error.message, false);
}

void AdNetworkMediator::HandleRewardedAdOpening() { TestToast("HandleRewardBasedVideoOpened event received", false); }

void AdNetworkMediator::HandleRewardedAdFailedToShow(const engine::ads::AdError&) {
  TestToast("HandleRewardBasedVideoStarted event received", false);
}

// The reward's type and amount from the network are ignored: a video pays a
// fixed sum.
void AdNetworkMediator::HandleUserEarnedReward(const engine::ads::Reward&) {
  // Payment hangs on this event alone. A video closed without it goes through
  // HandleRewardedAdClosed only and earns nothing.
  RewardedData::RewardedVideoFinish(store());
  AppOpenCallWait();
  TestToast("Reward successfully added of DoubleCoin ", true);
}

void AdNetworkMediator::HandleRewardedAdClosed() {
  // Unlike the interstitial's close, this requests no new video; that is left to the next rewarded
  // call that finds none loaded.
  AppOpenCallWait();
  TestToast("HandleRewardBasedVideoClosed event received", false);
}

// --- network B listener --------------------------------------------------------------------------

void AdNetworkMediator::OnNetworkBReady(const std::string& placementId) {
  // Only a diagnostic: nothing is stored, since the shows ask IsReady at the moment they need the
  // answer.
  TestToast("NetworkB Ready : " + placementId, false);
}

void AdNetworkMediator::OnNetworkBDidStart(const std::string& placementId) {
  TestToast("NetworkB Did Start : " + placementId, false);
}

void AdNetworkMediator::OnNetworkBDidError(const std::string& message) {
  TestToast("NetworkB Did Error : " + message, false);
}

// Network B tells the end of every show this way, watched, skipped or failed:
// the app-open ad comes back a second after it, as after network A's.
void AdNetworkMediator::OnNetworkBDidFinish(const std::string& placementId, engine::ads::ShowResult result) {
  using engine::ads::ShowResult;
  // Scheduled before the branches below, so that the early return for other placements cannot skip
  // it.
  AppOpenCallWait();
  // Any placement other than the rewarded one counts as an interstitial here and never pays.
  if (placementId != kRewardedPlacement) {
    TestToast("NetworkB Interstitial Finished", false);
    return;
  }
  // Only a video watched to its end pays. Failed and Skipped give the same test toast but no
  // coins.
  if (result == ShowResult::Finished) {
    RewardedData::RewardedVideoFinish(store());
    Toast("Your Reward Successfully added you Reward Account", false);
    TestToast("NetworkB Rewarded Video Finished", false);
  } else if (result == ShowResult::Failed || result == ShowResult::Skipped) {
    TestToast("NetworkB Rewarded Video Finished", false);
  }
}

}  // namespace game
