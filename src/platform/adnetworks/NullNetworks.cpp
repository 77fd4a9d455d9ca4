// Networks that never serve an ad: the default until a runtime provides real or
// sandbox ones.

#include "platform/adnetworks/NetworkA.h"
#include "platform/adnetworks/NetworkB.h"

namespace engine::ads {

namespace {

// Fires none of its signals, so handlers can be subscribed but are not run from here.
class NullBanner : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
};

class NullInterstitial : public InterstitialAd {
 public:
  void LoadAd(const AdRequest&) override {}
  // Stays false even after LoadAd, so a caller that checks before Show takes its no-ad path.
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}
};

class NullRewarded : public RewardedAd {
 public:
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

class NullNetworkA : public NetworkA {
 public:
  // The completion callback is dropped uncalled, so work placed in it does not run.
  void Initialize(std::function<void()>) override {}
  // Hands back a real object rather than null, so callers can subscribe and call methods as with a
  // live banner.
  std::shared_ptr<BannerView> CreateBannerView(const std::string&, BannerSize, AdPosition) override {
    return std::make_shared<NullBanner>();
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_shared<NullInterstitial>();
  }
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&) override { return std::make_shared<NullRewarded>(); }
  // The callback receives neither an ad nor an error, so a caller must not depend on an answer to
  // move on.
  void LoadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&, AppOpenLoaded) override {}
};

class NullNetworkB : public NetworkB {
 public:
  bool IsSupported() const override { return true; }
  // Remains false after Initialize, so code that polls for it needs another way out.
  bool IsInitialized() const override { return false; }
  void Initialize(const std::string&, bool) override {}
  bool IsReady() const override { return false; }
  bool IsReady(const std::string&) const override { return false; }
  void Show(const std::string&) override {}
  void Load(const std::string&) override {}
  // Neither reference is kept, so the listener's lifetime does not matter here.
  void AddListener(NetworkBListener&, const Object&) override {}
  void SetMetaData(const ConsentMetaData&) override {}
};

}  // namespace

// Each call makes a separate instance that the caller owns.
std::unique_ptr<NetworkA> CreateNullNetworkA() { return std::make_unique<NullNetworkA>(); }
std::unique_ptr<NetworkB> CreateNullNetworkB() { return std::make_unique<NullNetworkB>(); }

}  // namespace engine::ads
