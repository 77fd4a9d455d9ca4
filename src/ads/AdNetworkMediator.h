#pragma once
// The single object through which the game talks to the two ad networks.
//
// Network A serves two banner views, an interstitial and a rewarded ad; network
// B serves placements by id and reports through a listener. The mediator makes
// itself the run's `instance` (the facade, AdsManagerCalling, reaches it
// there), may survive scene loads, initialises each network at the moment of
// its life that the scene chooses (InitNetworkAOn / InitNetworkBOn), retries
// network B's initialisation for a while in real time, records consent, and
// serves the requests: single-network shows and fallbacks that try one network
// first and turn to the other when it has nothing ready.
//
// Before each of its full-screen shows it raises AppOpenAdManager.IsAppOpenCall
// so that coming back from them puts no app-open ad on top; network A's close
// and reward events clear it one second (scaled time) later.
//
// Diagnostics are toasts shown only in toast test mode (useToastTestMode); the
// connection warning and network B's reward confirmation are shown always.

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "platform/adnetworks/NetworkA.h"
#include "platform/adnetworks/NetworkB.h"
#include "platform/engine/Behaviour.h"
#include "platform/core/Schema.h"
#include "progress/SessionFlags.h"

namespace game {

// When a network is initialised by the mediator's life-cycle steps.
enum class InitNetworkAOn { None = 0, Awak = 1, Start = 2, OnActivate = 3 };
enum class InitNetworkBOn { None = 0, Awak = 1, Start = 2, OnActivate = 3 };

class AdNetworkMediator : public engine::Behaviour, public engine::ads::NetworkBListener {
  TRUCK_COMPONENT(AdNetworkMediator)
 public:
  // Placements of network B.
  static constexpr const char* kInterstitialPlacement = "Interstitial_Android";
  static constexpr const char* kRewardedPlacement = "Rewarded_Android";

  // --- settings ----------------------------------------------------------------
  InitNetworkBOn networkBInitOn = InitNetworkBOn::Awak;
  InitNetworkAOn networkAInitOn = InitNetworkAOn::Start;
  bool dontDestroyOnload = false;
  bool AcceptGDPRPVCOnAwake = false;  // no operation reads it
  std::string NetworkA_App_Id;        // only tested for presence
  std::string NetworkA_Banner_Id;     // both banner views; not tested
  std::string NetworkA_InterStitial_Id;
  std::string NetworkA_RewardedVideo_Id;
  // --- runtime state -------------------------------------------------------------
  bool isNetworkAInit = false;  // some network A ad has reported a load
  std::shared_ptr<engine::ads::InterstitialAd> interstitial;
  std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
  std::shared_ptr<engine::ads::BannerView> bannerView;          // standard, top
  std::shared_ptr<engine::ads::BannerView> bannerViewRetangle;  // medium rectangle, bottom left
  // --- settings ----------------------------------------------------------------
  std::string NetworkBId;
  bool useNetworkBTestMode = false;
  bool useToastTestMode = false;
  bool rewardvideo = false;  // no operation reads it
  bool DoubleCoin = false;   // no operation reads it
  // --- runtime state -------------------------------------------------------------
  int counter = 0;  // network B re-initialisations made so far; never reset

  // --- set-up and consent (AdNetworkMediator.cpp) ---------------------------------
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  bool IsInternetAvailabel() const;
  void AcceptGDPR();
  void AcceptCCPA();
  bool IsAdsAccepted() const;
  void LoadScene(const std::string& sceneName);
  void InitializeNetworkA();
  void InitializeNetworkB();
  engine::Sequence NetworkBReInitialization();

  // --- requests and shows (AdNetworkMediatorShows.cpp) -----------------------------
  void RequestNetworkABanner();
  void RequestNetworkAMediumRectangleBanner();
  void RequestNetworkAInterstitial();
  void RequestNetworkARewardBasedVideo();

  void CallNetworkAInterstitial();
  void CallNetworkARewardedVideo();
  void NetworkBRewardedVideo();
  void NetworkBInterstitial();
  void NetworkBInterstitial_Video();

  void CallA_B_Interstitial();
  void CallB_A_Interstitial();
  void CallA_B_RewardeVideo();
  void CallB_A_RewardeVideo();

  void ShowBannerCall();
  void HideBannerCall();
  void ShowRetangleBannerCall();
  void HideRetangleBannerCall();
  void CallDestroyNetworkAInterstitial();

  void AppOpenCallWait();
  void AppOpenCallMethod();

  // Network B listener callbacks.
  void OnNetworkBReady(const std::string& placementId) override;
  void OnNetworkBDidStart(const std::string& placementId) override;
  void OnNetworkBDidError(const std::string& message) override;
  void OnNetworkBDidFinish(const std::string& placementId, engine::ads::ShowResult result) override;

  static void Describe(engine::Schema<AdNetworkMediator>& s);

 private:
  SessionFlags& flags() const { return SessionFlags::Of(world()); }
  struct Fallback;
  struct NetworkBInterstitialTexts;

  engine::ads::NetworkA& networkA() const;
  engine::ads::NetworkB& networkB() const;
  void Toast(const std::string& text, bool isLong) const;
  void TestToast(const std::string& text, bool isLong) const;
  bool IdsAreSet();
  void InitializeOnMoment(bool networkA, bool networkB);
  void EnsureNetworkA();
  void EnsureNetworkB();
  void RunFallback(const Fallback& fallback);
  void ShowNetworkBInterstitial(const NetworkBInterstitialTexts& texts);
  void SubscribeBanner(engine::ads::BannerView& banner);
  // Wraps a handler so that it runs only while this mediator lives: ads may
  // outlive the mediator that asked for them.
  template <class... Args>
  std::function<void(Args...)> Handler(void (AdNetworkMediator::*method)(Args...));

  // Network A event handlers.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const engine::ads::AdError& error);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnInterstitialLoaded();
  void HandleOnInterstitialFailedToLoad(const engine::ads::AdError& error);
  void HandleOnInterstitialOpened();
  void HandleOnInterstitialClosed();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const engine::ads::AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const engine::ads::AdError& error);
  void HandleUserEarnedReward(const engine::ads::Reward& reward);
  void HandleRewardedAdClosed();

  bool InterstitialLoaded() const;
  bool RewardedLoaded() const;
  bool NetworkBDefaultReady() const;
  bool NetworkBRewardedReady() const;
  void ShowInterstitialA();
  void ShowRewardedA();
  void ShowInterstitialB();
  void ShowRewardedB();
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::InitNetworkAOn> {
  static constexpr std::array<std::pair<std::string_view, game::InitNetworkAOn>, 4> values{{
      {"None", game::InitNetworkAOn::None},
      {"Awak", game::InitNetworkAOn::Awak},
      {"Start", game::InitNetworkAOn::Start},
      {"OnActivate", game::InitNetworkAOn::OnActivate},
  }};
};
template <>
struct EnumNames<game::InitNetworkBOn> {
  static constexpr std::array<std::pair<std::string_view, game::InitNetworkBOn>, 4> values{{
      {"None", game::InitNetworkBOn::None},
      {"Awak", game::InitNetworkBOn::Awak},
      {"Start", game::InitNetworkBOn::Start},
      {"OnActivate", game::InitNetworkBOn::OnActivate},
  }};
};
}  // namespace engine
