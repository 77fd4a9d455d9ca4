#pragma once
// Ad network A, as the game uses it: initialisation, banner views placed on the
// screen, interstitials, rewarded ads and app-open ads, each loaded with a
// request and reporting what happens through events. The events reach the game
// on the main thread.
//
// Ad objects are shared: a network keeps an ad alive while it loads or shows,
// so an ad the game has dropped may still report its load.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adnetworks/Signal.h"

namespace engine::ads {

// An ad request: the game sends empty ones (no keywords, targeting or extras).
struct AdRequest {};

struct AdError {
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct AdValue {
  std::string currencyCode;
  long long valueMicros = 0;
};

// The network's public test unit for app-open ads: serves test ads to any app,
// so it is a safe default for a scene that has not set its own unit yet.
inline constexpr const char* kTestAppOpenUnitId = "test-app-open";

enum class BannerSize { SmartBanner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Landscape, Portrait };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  Signal<> OnAdLoaded;
  Signal<const AdError&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<> OnAdClosed;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Signal<> OnAdLoaded;
  Signal<const AdError&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<> OnAdClosed;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  Signal<> OnAdLoaded;
  Signal<const AdError&> OnAdFailedToLoad;
  Signal<> OnAdOpening;
  Signal<const AdError&> OnAdFailedToShow;
  Signal<const Reward&> OnUserEarnedReward;
  Signal<> OnAdClosed;
};

class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void Show() = 0;

  Signal<> OnAdDidDismissFullScreenContent;
  Signal<const AdError&> OnAdFailedToPresentFullScreenContent;
  Signal<> OnAdDidPresentFullScreenContent;
  Signal<> OnAdDidRecordImpression;
  Signal<const AdValue&> OnPaidEvent;
};

class NetworkA {
 public:
  virtual ~NetworkA() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, BannerSize size,
                                                       AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
  // Called once, on the main thread, with the ad or with the reason it did not load.
  using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;
  virtual void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                             AppOpenLoaded onLoaded) = 0;
};

// A network A that never fills: ads never load; loads report nothing.
std::unique_ptr<NetworkA> CreateNullNetworkA();

}  // namespace engine::ads
