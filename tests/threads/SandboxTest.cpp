// The sandbox ad networks: loads after the latency with the fill chance, shows
// that hold the game in the background until the player ends them, network B's
// placements and listener, and reproducible runs.

#include <gtest/gtest.h>

#include <thread>

#include "SandboxWorld.h"
#include "support/WorldRun.h"

using engine::ads::AdOutcome;
using engine::ads::SandboxConfig;
using engine::ads::ShowResult;
using sandbox_test::SandboxWorld;

namespace {

// Exercises networks A and B directly, without the game's own ad code on top. A test subscribes or
// registers first, asks for a load or a show, and steps SandboxWorld so that device time passes
// and the answers arrive. The callbacks append short texts to a list, which makes the order of
// events comparable as a whole; Events also notes the thread each one came on. SandboxScreen::End
// stands for the player, and its effect on the pause is immediate while the ad's own events follow
// with the next frame.
struct Events {
  std::vector<std::string> seen;
  std::vector<std::thread::id> threads;
  void Note(const std::string& what) {
    seen.push_back(what);
    threads.push_back(std::this_thread::get_id());
  }
};

// Subscribes before the caller loads, so no event can slip past. The handlers keep a reference to
// `e`, which therefore has to outlive them; a failure is noted with its message, as in "failed: No
// fill".
std::shared_ptr<engine::ads::InterstitialAd> Interstitial(SandboxWorld& w, Events& e) {
  auto ad = w.a().CreateInterstitial("inter");
  ad->OnAdLoaded += [&e] { e.Note("loaded"); };
  ad->OnAdFailedToLoad += [&e](const engine::ads::AdError& error) { e.Note("failed: " + error.message); };
  ad->OnAdOpening += [&e] { e.Note("opening"); };
  ad->OnAdClosed += [&e] { e.Note("closed"); };
  return ad;
}

TEST(SandboxA, ALoadAnswersAfterTheLatencyOnTheMainThread) {
  SandboxWorld w({.latency = 0.5});
  Events e;
  auto ad = Interstitial(w, e);
  ad->LoadAd({});
  // 0.49 s rounds to 29 frames, one short of the half second of latency; the 0.02 s below adds the
  // 30th.
  w.Run(0.49);
  EXPECT_TRUE(e.seen.empty());
  EXPECT_FALSE(ad->IsLoaded());
  w.Run(0.02);
  EXPECT_EQ(e.seen, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(e.threads[0], std::this_thread::get_id());
  EXPECT_TRUE(w.Traced("A load interstitial unit \"inter\""));
  EXPECT_TRUE(w.Traced("A interstitial loaded"));
}

TEST(SandboxA, WithoutFillOrWithoutNetworkALoadFails) {
  struct Case {
    double fill;
    bool online;
    const char* event;
  };
  // One cause at a time: no fill while online, then certain fill while offline, so the message
  // shows which of the two stopped the load.
  for (Case c : {Case{0.0, true, "failed: No fill"}, Case{1.0, false, "failed: Network unreachable"}}) {
    SandboxWorld w({.fillA = c.fill});
    w.t.network->Set(c.online);
    Events e;
    auto ad = Interstitial(w, e);
    ad->LoadAd({});
    w.Run(1);
    EXPECT_EQ(e.seen, std::vector<std::string>{c.event});
    EXPECT_FALSE(ad->IsLoaded());
  }
}

TEST(SandboxA, AShownInterstitialHoldsTheGameInTheBackgroundUntilItIsClosed) {
  SandboxWorld w;
  Events e;
  auto ad = Interstitial(w, e);
  ad->LoadAd({});
  w.Run(0.6);
  ad->Show();
  EXPECT_EQ(OnScreen(w), "A interstitial");
  EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
  // Show puts the ad on the screen at once, but the opening event and the pause come with this
  // device tick.
  w.Frame();
  EXPECT_EQ(e.seen, (std::vector<std::string>{"loaded", "opening"}));
  EXPECT_TRUE(w.t.world->applicationPaused());
  int frames = w.frames;
  // Frame still ticks the device 300 times here, but steps and counts no game frame while the game
  // is paused.
  w.Run(5);
  EXPECT_EQ(w.frames, frames) << "no frames while the ad is on screen";
  // End reports whether there was an ad to end, and resumes the game before it returns; the closed
  // event waits for the next frame.
  EXPECT_TRUE(w.screen->End(AdOutcome::Closed));
  EXPECT_FALSE(w.t.world->applicationPaused());
  EXPECT_FALSE(w.screen->showing());
  w.Frame();
  EXPECT_EQ(e.seen.back(), "closed");
  EXPECT_FALSE(w.screen->End(AdOutcome::Closed)) << "nothing on screen any more";
}

TEST(SandboxA, ARewardedAdPaysOnlyWhenWatchedAndAlwaysCloses) {
  struct Case {
    AdOutcome outcome;
    std::vector<std::string> events;
  };
  // The reward has to come before the close, and a skipped or closed ad differs from a watched one
  // by that single missing event.
  for (const Case& c : {Case{AdOutcome::Watched, {"loaded", "opening", "reward", "closed"}},
                        Case{AdOutcome::Skipped, {"loaded", "opening", "closed"}},
                        Case{AdOutcome::Closed, {"loaded", "opening", "closed"}}}) {
    SandboxWorld w;
    Events e;
    auto ad = w.a().CreateRewardedAd("rewarded");
    ad->OnAdLoaded += [&] { e.Note("loaded"); };
    ad->OnAdOpening += [&] { e.Note("opening"); };
    ad->OnUserEarnedReward += [&](const engine::ads::Reward&) { e.Note("reward"); };
    ad->OnAdClosed += [&] { e.Note("closed"); };
    ad->LoadAd({});
    w.Run(0.6);
    ad->Show();
    w.Run(1);
    w.screen->End(c.outcome);
    // One frame is enough to deliver both the reward and the close.
    w.Frame();
    EXPECT_EQ(e.seen, c.events);
  }
}

TEST(SandboxA, AnAdEndedBeforeItsNetworkReportedItOpenNeverSendsTheGameAway) {
  SandboxWorld w;
  Events e;
  auto ad = Interstitial(w, e);
  ad->LoadAd({});
  w.Run(0.6);
  ad->Show();
  // No frame has run since Show, so the opening report is still on its way when the ad ends. If it
  // paused the game on arrival, no later End would come to resume it. The listener still hears
  // opening before closed.
  w.screen->End(AdOutcome::Closed);
  w.Run(0.1);
  EXPECT_FALSE(w.t.world->applicationPaused());
  EXPECT_EQ(e.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(SandboxA, AnAppOpenAdLoadsThroughItsCallbackAndIsPresentedOnce) {
  SandboxWorld w;
  std::shared_ptr<engine::ads::AppOpenAd> ad;
  std::vector<std::string> seen;
  // Unlike an interstitial, the ad object does not exist until the load answers: the callback
  // brings either the ad or an error. The presentation handlers can thus be attached only after
  // the wait below.
  w.a().LoadAppOpenAd("open", engine::ads::ScreenOrientation::Landscape, {},
                      [&](std::shared_ptr<engine::ads::AppOpenAd> loaded, std::optional<engine::ads::AdError> error) {
                        ad = loaded;
                        seen.push_back(error ? error->message : "loaded");
                      });
  w.Run(0.6);
  // Stops the test here, as the lines below dereference the pointer.
  ASSERT_TRUE(ad);
  ad->OnAdDidPresentFullScreenContent += [&] { seen.push_back("presented"); };
  ad->OnAdDidDismissFullScreenContent += [&] { seen.push_back("dismissed"); };
  ad->OnAdFailedToPresentFullScreenContent += [&](const engine::ads::AdError& e) { seen.push_back(e.message); };
  ad->Show();
  w.Run(0.1);
  w.screen->End(AdOutcome::Closed);
  w.Frame();
  // The same object is shown a second time; this ends in the failure handler, whose message closes
  // the expected list, and not in another "presented".
  ad->Show();
  w.Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "presented", "dismissed", "The ad has already been shown"}));
}

TEST(SandboxA, BannersShowOnceLoadedAndTraceTheirVisibility) {
  SandboxWorld w;
  auto banner = w.a().CreateBannerView("b", engine::ads::BannerSize::MediumRectangle, engine::ads::AdPosition::BottomLeft);
  banner->LoadAd({});
  // Hidden while the load is still running. The load goes on regardless, and the later Show puts
  // the banner up.
  banner->Hide();
  w.Run(0.6);
  banner->Show();
  EXPECT_FALSE(w.Traced("A banner (medium rectangle, bottom left) hidden")) << "hidden before it loaded: nothing to trace";
  EXPECT_TRUE(w.Traced("A banner (medium rectangle, bottom left) loaded"));
  EXPECT_TRUE(w.Traced("A banner (medium rectangle, bottom left) shown"));
}

TEST(SandboxA, ABannerIsOnTheScreenWhileLoadedAndShownAndNotOnceHiddenOrDestroyed) {
  using engine::ads::BannerSize;
  SandboxWorld w;
  auto top = w.a().CreateBannerView("top", BannerSize::SmartBanner, engine::ads::AdPosition::Top);
  top->LoadAd({});
  EXPECT_FALSE(w.screen->BannerShown(BannerSize::SmartBanner)) << "not before it loaded";
  w.Run(0.6);
  EXPECT_TRUE(w.screen->BannerShown(BannerSize::SmartBanner));
  // The question is asked by size, so a smart banner does not answer for a medium rectangle.
  EXPECT_FALSE(w.screen->BannerShown(BannerSize::MediumRectangle));
  ASSERT_EQ(w.screen->banners().size(), 1u);
  EXPECT_EQ(w.screen->banners()[0].unit, "top");
  top->Hide();
  EXPECT_FALSE(w.screen->BannerShown(BannerSize::SmartBanner));
  // Hiding keeps the loaded ad: showing it again takes effect at once, without a new load or a
  // frame in between.
  top->Show();
  EXPECT_TRUE(w.screen->BannerShown(BannerSize::SmartBanner));
  top->Destroy();
  EXPECT_FALSE(w.screen->BannerShown(BannerSize::SmartBanner));
  top->Show();
  EXPECT_FALSE(w.screen->BannerShown(BannerSize::SmartBanner)) << "a destroyed view shows nothing";
}

// Writes down what network B reports, in order. The result is noted as its integer so that
// expected texts stay plain: in these tests 0 follows a placement that was not ready, 1 a skipped
// one and 2 a completed one.
struct Listener : engine::ads::NetworkBListener {
  std::vector<std::string> seen;
  void OnNetworkBReady(const std::string& p) override { seen.push_back("ready " + p); }
  void OnNetworkBDidStart(const std::string& p) override { seen.push_back("start " + p); }
  void OnNetworkBDidError(const std::string& m) override { seen.push_back("error " + m); }
  void OnNetworkBDidFinish(const std::string& p, ShowResult r) override {
    seen.push_back("finish " + p + " " + std::to_string(int(r)));
  }
};

TEST(SandboxB, InitialisationThenEachPlacementLoadsAndTheListenerIsToldOncePerEvent) {
  SandboxWorld w({.placementsB = {"Interstitial_Android", "Rewarded_Android"}});
  engine::GameObject& owner = w.t.world->activeScene().CreateObject("Owner");
  Listener l;
  w.b().Initialize("game", true);
  w.b().AddListener(l, owner);
  // Registered twice on purpose: the expected list below holds each event once.
  w.b().AddListener(l, owner);
  // Asked for before initialisation is done, so the load has to be kept and started afterwards.
  w.b().Load("rewardedVideo");
  EXPECT_FALSE(w.b().IsInitialized());
  // 31 frames, just past the latency of initialisation. The placement loads start only then, which
  // is why nothing is ready until another 31 have run.
  w.Run(0.51);
  EXPECT_TRUE(w.b().IsInitialized());
  EXPECT_FALSE(w.b().IsReady("Rewarded_Android"));
  w.Run(0.51);
  EXPECT_TRUE(w.b().IsReady("Interstitial_Android"));
  EXPECT_TRUE(w.b().IsReady("rewardedVideo")) << "a load asked for early runs after initialisation";
  EXPECT_FALSE(w.b().IsReady()) << "the default placement was not among the ones loaded";
  EXPECT_EQ(l.seen, (std::vector<std::string>{"ready Interstitial_Android", "ready Rewarded_Android",
                                              "ready rewardedVideo"}));
  EXPECT_TRUE(w.Traced("B initialise game \"game\" in test mode"));
}

TEST(SandboxB, ShowResultsFollowHowThePlayerEndedThePlacementAndItLoadsAgain) {
  struct Case {
    const char* placement;
    AdOutcome outcome;
    int result;
  };
  // The same ending means different things by kind: closing a rewarded ad counts as skipped (1),
  // while closing an interstitial counts as finished (2).
  for (Case c : {Case{"Rewarded_Android", AdOutcome::Watched, 2}, Case{"Rewarded_Android", AdOutcome::Closed, 1},
                 Case{"Rewarded_Android", AdOutcome::Skipped, 1}, Case{"Interstitial_Android", AdOutcome::Closed, 2},
                 Case{"Interstitial_Android", AdOutcome::Skipped, 1}}) {
    SandboxWorld w;
    engine::GameObject& owner = w.t.world->activeScene().CreateObject("Owner");
    Listener l;
    w.b().AddListener(l, owner);
    w.b().Initialize("game", false);
    w.Run(1.1);
    // Drops the ready events of the first load, so the "ready" expected at the end can come only
    // from the reload.
    l.seen.clear();
    w.b().Show(c.placement);
    EXPECT_FALSE(w.b().IsReady(c.placement));
    w.Run(1);
    w.screen->End(c.outcome);
    // Longer than one load latency, so the placement is ready again without the test asking for a
    // load.
    w.Run(0.6);
    std::string p = c.placement;
    EXPECT_EQ(l.seen, (std::vector<std::string>{"start " + p, "finish " + p + " " + std::to_string(c.result),
                                                "ready " + p}));
  }
}

TEST(SandboxB, TheScreenSaysWhichNetworkPlacementAndKindOfAdIsOnItWhateverThePlacementIsCalled) {
  struct Case {
    const char* placement;
    bool rewarded;
  };
  // Two of the names mislead: "bonus_coins" is rewarded without saying so, and "not_rewarded"
  // contains the word but is not. Judging the kind by the name would fail on both.
  for (Case c : {Case{"Rewarded_Android", true}, Case{"bonus_coins", true}, Case{"Interstitial_Android", false},
                 Case{"not_rewarded", false}}) {
    // The kind comes from rewardedPlacementsB, which may name placements that are not loaded in
    // this run.
    SandboxWorld w({.placementsB = {c.placement}, .rewardedPlacementsB = {"Rewarded_Android", "bonus_coins"}});
    w.b().Initialize("game", false);
    w.Run(1.1);
    w.b().Show(c.placement);
    ASSERT_TRUE(w.screen->showing()) << c.placement;
    const engine::ads::ScreenAd& ad = *w.screen->showing();
    EXPECT_EQ(ad.network, engine::ads::AdNetworkId::B) << c.placement;
    EXPECT_EQ(ad.placement, c.placement);
    EXPECT_EQ(ad.rewarded(), c.rewarded) << c.placement;
    EXPECT_EQ(OnScreen(w), std::string("B ") + c.placement) << "the transcript's name stays";
  }
}

TEST(SandboxB, APlacementThatIsNotReadyFinishesFailedAndADeadOwnersListenerHearsNothing) {
  SandboxWorld w;
  engine::GameObject& owner = w.t.world->activeScene().CreateObject("Owner");
  engine::GameObject& gone = w.t.world->activeScene().CreateObject("Gone");
  Listener l, deaf;
  w.b().AddListener(l, owner);
  w.b().AddListener(deaf, gone);
  // The listener itself stays alive; what ends its registration is the destruction of the object
  // it was added with.
  w.t.world->Destroy(gone);
  // Network B was not even initialised. The caller still gets an error and then a finish with
  // result 0, so code waiting for the finish is not left hanging.
  w.b().Show("Rewarded_Android");
  w.Frame();
  EXPECT_EQ(l.seen, (std::vector<std::string>{"error Placement Rewarded_Android is not ready",
                                              "finish Rewarded_Android 0"}));
  EXPECT_TRUE(deaf.seen.empty());
  EXPECT_FALSE(w.screen->showing());
}

TEST(SandboxB, OfflineInitialisationFailsAndALaterOneSucceeds) {
  SandboxWorld w;
  w.t.network->Set(false);
  w.b().Initialize("game", false);
  w.Run(1);
  EXPECT_FALSE(w.b().IsInitialized());
  EXPECT_TRUE(w.Traced("B initialisation failed: network unreachable"));
  w.t.network->Set(true);
  // A failed attempt must not block a repeated call with the same game id.
  w.b().Initialize("game", false);
  w.Run(1);
  EXPECT_TRUE(w.b().IsInitialized());
}

TEST(Sandbox, TheSameSeedGivesTheSameRunAndTheFillChanceIsHonoured) {
  auto run = [](uint64_t seed) {
    SandboxWorld w({.fillA = 0.5, .fillB = 0.5, .seed = seed});
    std::vector<std::shared_ptr<engine::ads::InterstitialAd>> ads;
    w.b().Initialize("game", false);
    for (int i = 0; i < 40; ++i) {
      ads.push_back(w.a().CreateInterstitial("inter"));
      ads.back()->LoadAd({});
      // Six frames between requests against a longer latency, so several loads are in flight at
      // once and their order is part of what must repeat.
      w.Run(0.1);
    }
    // Lets the last requests answer before the trace is taken.
    w.Run(1);
    return w.trace;
  };
  auto first = run(7);
  EXPECT_EQ(run(7), first);
  // Guards against a seed that is ignored, which the equality above would not notice.
  EXPECT_NE(run(8), first);
  int loaded = int(std::count(first.begin(), first.end(), "A interstitial loaded"));
  // Half of 40 loads is 20. The bounds accept 9 to 31, wide enough for chance but not for a fill
  // of 0 or 1.
  EXPECT_GT(loaded, 8);
  EXPECT_LT(loaded, 32);
}

// What a play script's `ad` command and condition see.
TEST(Sandbox, PlayScriptsEndTheAdOnScreenAndAskWhetherOneIsShowing) {
  SandboxWorld w;
  testing_support::WorldRun run(w.t);
  // Read checks the wording alone, before any world is involved: "watch" is a known ending,
  // "dance" is not.
  EXPECT_TRUE(testing_support::WorldRun::Read("ad watch"));
  EXPECT_FALSE(testing_support::WorldRun::Read("ad dance"));
  EXPECT_FALSE(run.Judge("ad loud"));
  EXPECT_TRUE(run.Holds("ad none"));
  // Two answers in one: the outcome exists because the command is understood, and `held` is false
  // because there was no ad to close.
  script::Outcome closed = run.Command("ad close");
  ASSERT_TRUE(closed);
  EXPECT_FALSE(closed->held);
  auto rewarded = w.a().CreateRewardedAd("r");
  bool paid = false;
  rewarded->OnUserEarnedReward += [&](const engine::ads::Reward&) { paid = true; };
  rewarded->LoadAd({});
  w.Run(0.6);
  rewarded->Show();
  EXPECT_TRUE(run.Holds("ad showing"));
  script::Outcome watched = run.Command("ad watch");
  ASSERT_TRUE(watched);
  EXPECT_TRUE(watched->held);
  // The ad has left the screen, but the reward callback arrives with this frame.
  w.Frame();
  EXPECT_TRUE(paid);
  EXPECT_TRUE(run.Holds("ad none"));
}

}  // namespace
