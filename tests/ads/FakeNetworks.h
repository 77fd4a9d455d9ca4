/*
 * Fake versions of the two ad networks that do nothing on their own: they record what the game
 * asks for and wait for the test to answer. FakeNetworkA hands out ad objects and keeps a shared
 * reference to each, so a test can inspect them and complete their loads. FakeNetworkB works by
 * placement name, with readiness held in plain fields and results sent to registered listeners.
 * Interstitial, rewarded and network B shows run the global onAnyShow hook, which outlives any one
 * fake, so a test that sets it should clear it again.
 */
#pragma once
// Scripted ad networks for tests: every call is recorded, readiness is set by
// the test, and events fire when the test fires them, synchronously on the
// test's thread.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/adnetworks/NetworkA.h"
#include "platform/adnetworks/NetworkB.h"

namespace fakes {

using namespace engine::ads;

// Counts calls by kind, and keeps shows and hides in one list as well, because separate counters
// could not tell "hide, show" from "show, hide".
struct FakeBanner : BannerView {
  std::string unitId;
  BannerSize size;
  AdPosition position;
  int loads = 0, shows = 0, hides = 0, destroys = 0;
  std::vector<std::string> visibility;  // "show", "hide" in order
  void LoadAd(const AdRequest&) override { ++loads; }
  void Show() override { ++shows, visibility.push_back("show"); }
  void Hide() override { ++hides, visibility.push_back("hide"); }
  void Destroy() override { ++destroys; }
};

// Called by every fake show, before it counts (tests read game state there).
inline std::function<void()> onAnyShow;

// LoadAd only counts the request. The ad becomes ready when the test calls Load(), so a test can
// hold it in the state between request and arrival.
struct FakeInterstitial : InterstitialAd {
  std::string unitId;
  bool loaded = false;
  int loads = 0, shows = 0, destroys = 0;
  void LoadAd(const AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override {  // a shown ad is used up, as on the networks
    // Runs while the ad still counts as loaded and before `shows` grows, so the hook sees the
    // state from just before the showing.
    if (onAnyShow) onAnyShow();
    ++shows;
    loaded = false;
  }
  void Destroy() override { ++destroys; }
  void Load() {
    // Set before the event fires, so a handler that asks IsLoaded() at once gets true.
    loaded = true;
    OnAdLoaded.Fire();
  }
};

// Works like the interstitial. Show() fires no event, so closing the video or earning its reward
// is left to the test.
struct FakeRewarded : RewardedAd {
  std::string unitId;
  bool loaded = false;
  int loads = 0, shows = 0;
  void LoadAd(const AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override {  // a shown ad is used up, as on the networks
    if (onAnyShow) onAnyShow();
    ++shows;
    loaded = false;
  }
  void Load() {
    loaded = true;
    OnAdLoaded.Fire();
  }
};

struct FakeAppOpen : AppOpenAd {
  int shows = 0;
  void Show() override { ++shows; }
};

// Each Create call makes a new fake and appends it, so an index gives the creation order and
// back() is the newest. The fakes stay readable here even after the game drops its own references.
class FakeNetworkA : public NetworkA {
 public:
  std::vector<std::string> calls;  // "Initialize", "CreateBannerView", "CreateInterstitial", ...
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  std::vector<std::shared_ptr<FakeRewarded>> rewardeds;
  // Kept but not run: initialisation stays pending until the test calls one of these.
  std::vector<std::function<void()>> initCallbacks;
  struct AppOpenLoad {
    std::string unitId;
    ScreenOrientation orientation;
    AppOpenLoaded onLoaded;
  };
  std::vector<AppOpenLoad> appOpenLoads;
  std::vector<std::shared_ptr<FakeAppOpen>> appOpens;

  void Initialize(std::function<void()> onComplete) override {
    calls.push_back("Initialize");
    initCallbacks.push_back(std::move(onComplete));
  }
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, BannerSize size, AdPosition position) override {
    calls.push_back("CreateBannerView");
    auto b = std::make_shared<FakeBanner>();
    b->unitId = unitId, b->size = size, b->position = position;
    banners.push_back(b);
    return b;
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
    calls.push_back("CreateInterstitial");
    auto i = std::make_shared<FakeInterstitial>();
    i->unitId = unitId;
    interstitials.push_back(i);
    return i;
  }
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override {
    calls.push_back("CreateRewardedAd");
    auto r = std::make_shared<FakeRewarded>();
    r->unitId = unitId;
    rewardeds.push_back(r);
    return r;
  }
  void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation, const AdRequest&,
                     AppOpenLoaded onLoaded) override {
    calls.push_back("LoadAppOpenAd");
    // The load waits here until CompleteAppOpenLoad answers it, oldest first.
    appOpenLoads.push_back({unitId, orientation, std::move(onLoaded)});
  }

  int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
  // Completes the oldest pending app-open load with an ad (or with `error`).
  std::shared_ptr<FakeAppOpen> CompleteAppOpenLoad(const std::string& error = "") {
    // At least one load must be pending. It is moved out and erased before its callback runs, so a
    // callback that asks for another ad simply adds to the queue.
    auto load = std::move(appOpenLoads.front());
    appOpenLoads.erase(appOpenLoads.begin());
    if (!error.empty()) {
      // A failure passes a null ad with the error, and a success passes the ad with no error.
      load.onLoaded(nullptr, AdError{error});
      return nullptr;
    }
    auto ad = std::make_shared<FakeAppOpen>();
    // Recorded before the callback, so the ad is already listed if the callback shows it.
    appOpens.push_back(ad);
    load.onLoaded(ad, std::nullopt);
    return ad;
  }
};

// Readiness and initialisation change only when the test sets the fields: Initialize() leaves
// `initialized` as it was, and Show() leaves the placement in `ready`, unlike network A's ads,
// which are used up.
class FakeNetworkB : public NetworkB {
 public:
  bool supported = true;
  bool initialized = false;
  // Answers IsReady() without a placement, and is independent of the names in `ready`.
  bool defaultReady = false;
  std::set<std::string> ready;
  struct Init {
    std::string gameId;
    bool testMode;
    double at;  // what `now` read when it came
  };
  std::vector<Init> inits;
  std::vector<std::string> shows, loads;
  int addListenerCalls = 0;
  std::vector<ConsentMetaData> metaData;
  // Reads 0 unless replaced. AdWorld points it at the world's unscaled time, so a test can check
  // when an Initialize call came.
  std::function<double()> now = [] { return 0.0; };

  bool IsSupported() const override { return supported; }
  bool IsInitialized() const override { return initialized; }
  void Initialize(const std::string& gameId, bool testMode) override { inits.push_back({gameId, testMode, now()}); }
  bool IsReady() const override { return defaultReady; }
  bool IsReady(const std::string& placementId) const override { return ready.count(placementId) > 0; }
  void Show(const std::string& placementId) override {
    if (onAnyShow) onAnyShow();
    shows.push_back(placementId);
  }
  void Load(const std::string& placementId) override { loads.push_back(placementId); }
  void AddListener(NetworkBListener& listener, const engine::Object& owner) override {
    // Counts every call, repeated ones included, while the loop below registers a listener just
    // once. Three calls with the same listener give a count of 3 and one entry, so it is notified
    // once per event.
    ++addListenerCalls;
    for (auto& l : listeners_)
      if (l.first == &listener) return;
    listeners_.push_back({&listener, owner.lifetime()});
  }
  void SetMetaData(const ConsentMetaData& m) override { metaData.push_back(m); }

  // Tells every listener whose owner lives.
  void Notify(const std::function<void(NetworkBListener&)>& call) {
    // The owner must pass two checks: its lifetime record still exists, and that record still says
    // alive, since something else may hold the record after the object has died.
    for (auto& [listener, owner] : listeners_)
      if (auto o = owner.lock(); o && o->alive) call(*listener);
  }
  // Only reports the result. It needs no earlier Show() and changes neither `shows` nor `ready`.
  void Finish(const std::string& placementId, ShowResult result) {
    Notify([&](NetworkBListener& l) { l.OnNetworkBDidFinish(placementId, result); });
  }

 private:
  // The listener pointer is raw, so it is used only after the weak reference beside it shows a
  // living owner. Being weak, that reference does not prolong the lifetime record.
  std::vector<std::pair<NetworkBListener*, std::weak_ptr<engine::detail::Lifetime>>> listeners_;
};

}  // namespace fakes
