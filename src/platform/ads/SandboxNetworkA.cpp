// Sandbox network A: banner views, interstitials, rewarded and app-open ads that
// load after a latency with a fill chance. The network thread decides each load
// (fill draw, its own generator) and posts the outcome; everything the game can
// see of an ad (loaded, showing) changes on the main thread, where its events
// fire.

#include "platform/ads/SandboxNetworkA.h"

#include "platform/engine/SeededRandom.h"
#include "platform/engine/World.h"

namespace engine::ads {

namespace {

// Words for the transcript. Every size other than SmartBanner reads as "medium rectangle", so a
// further size would need a case of its own here.
const char* SizeName(BannerSize size) {
  return size == BannerSize::SmartBanner ? "smart banner" : "medium rectangle";
}

const char* PositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top left";
    case AdPosition::TopRight: return "top right";
    case AdPosition::BottomLeft: return "bottom left";
    case AdPosition::BottomRight: return "bottom right";
    case AdPosition::Center: return "center";
  }
  // Reached when the value matches none of the cases above.
  return "?";
}

}  // namespace

// What the network and all its ads share.
struct SandboxNetworkA::Core {
  // Network B seeds its generator with seed * 2 + 2, so the two networks draw from different
  // sequences: seed 1 gives 3 here and 4 there, seed 2 gives 5 and 6. Draws made by one network
  // therefore never shift the results of the other.
  Core(World& w, std::shared_ptr<SandboxScreen> s, const SandboxConfig& config)
      : world(w), screen(std::move(s)), latency(config.latency), fill(config.fillA), random(config.seed * 2 + 1) {}

  World& world;
  std::shared_ptr<SandboxScreen> screen;
  std::shared_ptr<DeviceTimeline> timeline = std::make_shared<DeviceTimeline>();
  double latency;
  double fill;
  SeededRandom random;  // the network thread's alone

  void Trace(const std::string& text) { world.Trace("ad", "A " + text); }
  bool Online() const { return world.services().network->Reachable(); }
  // On the network thread.
  bool Fills() { return random.Range(0, 1000000) < int(fill * 1000000.0); }
  // Runs `onMain` on the main thread once the network thread gets to it.
  void FromNetwork(double delay, std::function<void()> onMain) {
    // Two hops: the timeline runs the outer lambda after `delay`, and that only passes `onMain` on
    // to the main-thread queue. It is mutable because moving the captured function out changes the
    // lambda.
    timeline->After(delay, [this, onMain = std::move(onMain)]() mutable { world.mainThread().Post(std::move(onMain)); });
  }
  // A load decided on the network thread after the latency; `done(filled,
  // error)` runs on the main thread.
  void Decide(std::function<void(std::optional<AdError>)> done) {
    // Reachability is sampled when the load is asked for, not when it is answered, so a connection
    // lost or regained during the latency does not change the outcome.
    bool online = Online();
    timeline->After(latency, [this, online, done = std::move(done)]() mutable {
      std::optional<AdError> error;
      // An offline load fails without calling Fills(), so it uses up no random draw and the fill
      // results of later loads stay the same.
      if (!online)
        error = AdError{"Network unreachable"};
      else if (!Fills())
        error = AdError{"No fill"};
      // An empty `error` means that the load filled.
      world.mainThread().Post([done = std::move(done), error] { done(error); });
    });
  }
};

namespace {

using Core = SandboxNetworkA::Core;

// A load goes from Idle through Loading to Loaded, or back to Idle when it fails. Interstitials
// and rewarded ads go on to Showing and Used. Destroyed is final: LoadAd and Loaded both return
// early on it.
enum class AdState { Idle, Loading, Loaded, Showing, Used, Destroyed };

// The load that banner views, interstitials and rewarded ads share.
template <class Interface>
class LoadableAd : public Interface, public std::enable_shared_from_this<LoadableAd<Interface>> {
 public:
  LoadableAd(std::shared_ptr<Core> core, std::string kind, std::string unitId)
      : core_(std::move(core)), kind_(std::move(kind)), unitId_(std::move(unitId)) {}

  void LoadAd(const AdRequest&) override {
    // A load in flight absorbs further calls. An ad that is Loaded or Used may be loaded again,
    // and IsLoaded() is then false until the new answer comes.
    if (state_ == AdState::Loading || state_ == AdState::Destroyed) return;
    state_ = AdState::Loading;
    core_->Trace("load " + kind_ + " unit \"" + unitId_ + "\"");
    // The callback owns the ad until the answer arrives, even if the game lets go of it meanwhile.
    // The `this->` is required because the base class depends on the template parameter.
    auto self = this->shared_from_this();
    core_->Decide([self](std::optional<AdError> error) { self->Loaded(error); });
  }

 protected:
  virtual void OnLoaded() {}
  void Loaded(const std::optional<AdError>& error) {
    // The game destroyed the ad while it was loading: the answer is dropped with no event and no
    // transcript line.
    if (state_ == AdState::Destroyed) return;
    if (error) {
      // Set before the event fires, so a handler can call LoadAd again at once; in state Loading
      // that call would be ignored.
      state_ = AdState::Idle;
      core_->Trace(kind_ + " failed to load: " + error->message);
      this->OnAdFailedToLoad.Fire(*error);
      return;
    }
    // The state changes first, then the OnLoaded hook runs, and the game hears last. A handler of
    // OnAdLoaded can thus show an interstitial straight away, and a visible banner is already on
    // screen by then.
    state_ = AdState::Loaded;
    core_->Trace(kind_ + " loaded");
    OnLoaded();
    this->OnAdLoaded.Fire();
  }

  std::shared_ptr<Core> core_;
  std::string kind_;
  std::string unitId_;
  AdState state_ = AdState::Idle;
};

// A banner reaches the screen when two things hold: it has loaded, and the game wants it visible.
// Whichever comes second puts it there, OnLoaded for the load and SetVisible for the wish.
class Banner : public LoadableAd<BannerView> {
 public:
  // The base is built first, so `id_` must go through the base's `core_`; the `core` argument has
  // been moved from by then. The base gets a copy of `unitId` because `onScreen_` takes the
  // original afterwards.
  Banner(std::shared_ptr<Core> core, std::string unitId, BannerSize size, AdPosition position)
      : LoadableAd(std::move(core), std::string("banner (") + SizeName(size) + ", " + PositionName(position) + ")",
                   unitId),
        id_(core_->screen->NewBannerId()),
        onScreen_{size, position, std::move(unitId)} {}
  // Covers a view released without Destroy(). Hiding an id that is not on screen does nothing.
  ~Banner() override { core_->screen->HideBanner(id_); }

  // Shown as soon as it has loaded unless the game hid it first.
  void Show() override { SetVisible(true); }
  void Hide() override { SetVisible(false); }
  // Destroying an ad only lets it go; nothing reaches the network, so nothing
  // goes to the transcript (the mediator destroys its interstitial as the game
  // shuts down, after the run's last line). A destroyed view is off the screen.
  void Destroy() override {
    state_ = AdState::Destroyed;
    core_->screen->HideBanner(id_);
  }

 private:
  void OnLoaded() override {
    if (!visible_) return;
    core_->Trace(kind_ + " shown");
    core_->screen->ShowBanner(id_, onScreen_);
  }
  void SetVisible(bool visible) {
    if (state_ == AdState::Destroyed) return;
    // Remembered in any state but Destroyed: Hide() during the first load changes nothing on
    // screen yet, but makes OnLoaded leave the banner off.
    visible_ = visible;
    if (state_ != AdState::Loaded) return;
    core_->Trace(kind_ + (visible ? " shown" : " hidden"));
    visible ? core_->screen->ShowBanner(id_, onScreen_) : core_->screen->HideBanner(id_);
  }
  bool visible_ = true;
  uint64_t id_;
  ScreenBanner onScreen_;
};

// Events of a full-screen ad's life on screen, as each kind names them.
class Interstitial : public LoadableAd<InterstitialAd> {
 public:
  Interstitial(std::shared_ptr<Core> core, std::string unitId) : LoadableAd(std::move(core), "interstitial", std::move(unitId)) {}

  bool IsLoaded() const override { return state_ == AdState::Loaded; }
  // The screen is claimed at once, while the opening event and the move to the background follow
  // later through the network thread. Until then the game keeps running with the ad already
  // recorded as showing.
  void Show() override {
    if (state_ != AdState::Loaded) {
      core_->Trace("show interstitial refused: not loaded");
      return;
    }
    auto self = std::static_pointer_cast<Interstitial>(shared_from_this());
    uint64_t presentation = core_->screen->Present({AdNetworkId::A, FullScreenAdKind::Interstitial, unitId_},
                                                   [self](AdOutcome) { self->Ended(); });
    // Present returns 0 when the screen is taken. The state stays Loaded, so the game can try the
    // same ad again later.
    if (!presentation) {
      core_->Trace("show interstitial refused: another ad is on screen");
      return;
    }
    // From here IsLoaded() is false and a second Show() is refused.
    state_ = AdState::Showing;
    // The event fires before the game is paused, so its handlers run while the game is still in
    // the foreground. The presentation number lets the screen ignore this step if the player has
    // already ended the ad.
    core_->FromNetwork(0, [self, presentation] {
      self->core_->Trace("interstitial opening");
      self->OnAdOpening.Fire();
      self->core_->screen->EnterBackground(presentation);
    });
  }
  // An interstitial on screen stays there until the player ends it, and its closing is still
  // reported.
  void Destroy() override { state_ = AdState::Destroyed; }

 private:
  void Ended() {
    auto self = std::static_pointer_cast<Interstitial>(shared_from_this());
    core_->FromNetwork(0, [self] {
      // Only Showing turns into Used, so a Destroy() or a new LoadAd() made while the ad was on
      // screen keeps its state.
      if (self->state_ == AdState::Showing) self->state_ = AdState::Used;
      self->core_->Trace("interstitial closed");
      self->OnAdClosed.Fire();
    });
  }
};

// Differs from the interstitial in two ways: a refused show raises OnAdFailedToShow besides the
// transcript line, and the outcome decides whether a reward is paid.
class Rewarded : public LoadableAd<RewardedAd> {
 public:
  Rewarded(std::shared_ptr<Core> core, std::string unitId) : LoadableAd(std::move(core), "rewarded", std::move(unitId)) {}

  bool IsLoaded() const override { return state_ == AdState::Loaded; }
  void Show() override {
    auto self = std::static_pointer_cast<Rewarded>(shared_from_this());
    if (state_ != AdState::Loaded) return FailToShow("not loaded");
    uint64_t presentation =
        core_->screen->Present({AdNetworkId::A, FullScreenAdKind::Rewarded, unitId_},
                               [self](AdOutcome outcome) { self->Ended(outcome); });
    if (!presentation) return FailToShow("another ad is on screen");
    state_ = AdState::Showing;
    core_->FromNetwork(0, [self, presentation] {
      self->core_->Trace("rewarded opening");
      self->OnAdOpening.Fire();
      self->core_->screen->EnterBackground(presentation);
    });
  }

 private:
  // The refusal is traced at once, but the event goes through the network thread, so no handler
  // runs inside the game's own call to Show().
  void FailToShow(const std::string& why) {
    auto self = std::static_pointer_cast<Rewarded>(shared_from_this());
    core_->Trace("show rewarded refused: " + why);
    core_->FromNetwork(0, [self, why] {
      self->core_->Trace("rewarded failed to show: " + why);
      self->OnAdFailedToShow.Fire(AdError{why});
    });
  }
  void Ended(AdOutcome outcome) {
    auto self = std::static_pointer_cast<Rewarded>(shared_from_this());
    // Watched alone pays. An ad that was closed or skipped reports its closing without a reward.
    bool earned = outcome == AdOutcome::Watched;
    core_->FromNetwork(0, [self, earned] {
      self->state_ = AdState::Used;
      // The reward comes before the closing, so a game that settles up in OnAdClosed already knows
      // whether it was earned.
      if (earned) {
        self->core_->Trace("rewarded reward earned");
        self->OnUserEarnedReward.Fire(Reward{"coins", 1});
      }
      self->core_->Trace("rewarded closed");
      self->OnAdClosed.Fire();
    });
  }
};

// Created only after its load has filled, so it has no loading states, just a flag that limits it
// to one presentation.
class AppOpen : public AppOpenAd, public std::enable_shared_from_this<AppOpen> {
 public:
  AppOpen(std::shared_ptr<Core> core, std::string unitId) : core_(std::move(core)), unitId_(std::move(unitId)) {}

  void Show() override {
    auto self = shared_from_this();
    if (used_) return FailToPresent("The ad has already been shown");
    uint64_t presentation =
        core_->screen->Present({AdNetworkId::A, FullScreenAdKind::AppOpen, unitId_}, [self](AdOutcome) { self->Ended(); });
    if (!presentation) return FailToPresent("Another ad is on screen");
    // Set only once the screen is won: an attempt refused because another ad was showing does not
    // use the ad up.
    used_ = true;
    core_->FromNetwork(0, [self, presentation] {
      self->core_->Trace("app-open presented");
      // The three events fire in this order, ahead of the pause. The paid event carries the same
      // fixed value for every ad.
      self->OnAdDidPresentFullScreenContent.Fire();
      self->OnAdDidRecordImpression.Fire();
      self->OnPaidEvent.Fire(AdValue{"USD", 1000});
      self->core_->screen->EnterBackground(presentation);
    });
  }

 private:
  void FailToPresent(const std::string& why) {
    auto self = shared_from_this();
    core_->FromNetwork(0, [self, why] {
      self->core_->Trace("app-open failed to present: " + why);
      self->OnAdFailedToPresentFullScreenContent.Fire(AdError{why});
    });
  }
  // The outcome is dropped by the caller: however the player ended it, an app-open ad is simply
  // dismissed.
  void Ended() {
    auto self = shared_from_this();
    core_->FromNetwork(0, [self] {
      self->core_->Trace("app-open dismissed");
      self->OnAdDidDismissFullScreenContent.Fire();
    });
  }

  std::shared_ptr<Core> core_;
  std::string unitId_;
  bool used_ = false;
};

}  // namespace

SandboxNetworkA::SandboxNetworkA(const SandboxConfig& config, World& world, std::shared_ptr<SandboxScreen> screen)
    : core_(std::make_shared<Core>(world, std::move(screen), config)) {}

// Clearing the screen also breaks an ownership cycle: the screen's end callback holds the ad, the
// ad holds the core, and the core holds the screen. The screen is shared, so an ad of network B
// goes with it.
SandboxNetworkA::~SandboxNetworkA() {
  core_->timeline->Stop();
  core_->screen->Clear();
}

std::shared_ptr<DeviceTimeline> SandboxNetworkA::timeline() const { return core_->timeline; }
SandboxScreen& SandboxNetworkA::screen() const { return *core_->screen; }

// Completes after the latency even when the device is offline, and loads do not wait for it.
// `onComplete` may be empty.
void SandboxNetworkA::Initialize(std::function<void()> onComplete) {
  core_->Trace("initialise");
  auto core = core_;
  core_->FromNetwork(core_->latency, [core, onComplete = std::move(onComplete)] {
    core->Trace("initialised");
    if (onComplete) onComplete();
  });
}

// Creating an ad requests nothing; its LoadAd() does.
std::shared_ptr<BannerView> SandboxNetworkA::CreateBannerView(const std::string& unitId, BannerSize size,
                                                              AdPosition position) {
  return std::make_shared<Banner>(core_, unitId, size, position);
}

std::shared_ptr<InterstitialAd> SandboxNetworkA::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<Interstitial>(core_, unitId);
}

std::shared_ptr<RewardedAd> SandboxNetworkA::CreateRewardedAd(const std::string& unitId) {
  return std::make_shared<Rewarded>(core_, unitId);
}

// `onLoaded` runs on the main thread with either a null ad and the error, or the ad and no error.
// The orientation only appears in the transcript.
void SandboxNetworkA::LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation, const AdRequest&,
                                    AppOpenLoaded onLoaded) {
  core_->Trace(std::string("load app-open unit \"") + unitId + "\" (" +
               (orientation == ScreenOrientation::Landscape ? "landscape" : "portrait") + ")");
  auto core = core_;
  core_->Decide([core, unitId, onLoaded = std::move(onLoaded)](std::optional<AdError> error) {
    if (error) {
      core->Trace("app-open failed to load: " + error->message);
      if (onLoaded) onLoaded(nullptr, error);
      return;
    }
    core->Trace("app-open loaded");
    if (onLoaded) onLoaded(std::make_shared<AppOpen>(core, unitId), std::nullopt);
  });
}

}  // namespace engine::ads
