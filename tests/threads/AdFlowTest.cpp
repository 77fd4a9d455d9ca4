// The ad subsystem on the sandbox networks, end to end: a rewarded video that
// falls back to network B, the app-open ad on return to the foreground and not
// after the game's own interstitial, and an offline run.

#include <gtest/gtest.h>

#include "SandboxWorld.h"
#include "ads/AdNetworkMediator.h"
#include "ads/AdsManagerCalling.h"
#include "ads/AppOpenAdManager.h"
#include "progress/ProgressKeys.h"

using engine::ads::AdOutcome;
using game::AdsManagerCalling;
using game::AppOpenAdManager;
using sandbox_test::SandboxWorld;

namespace {

// The scene each case loads: the mediator with its ids for both networks, the facade the tests
// call to show ads, and the app-open manager, each on an object of its own.
const char* kScene = R"({ "name": "menu", "objects": [
  { "name": "Ads", "components": [ { "type": "AdNetworkMediator", "dontDestroyOnload": true,
      "NetworkA_App_Id": "app", "NetworkA_Banner_Id": "banner", "NetworkA_InterStitial_Id": "inter",
      "NetworkA_RewardedVideo_Id": "rewarded", "NetworkBId": "game" } ] },
  { "name": "Facade", "components": [ { "type": "AdsManagerCalling", "dontDestroyOnload": true } ] },
  { "name": "AppOpen", "components": [ { "type": "AppOpenAdManager", "AD_UNIT_ID": "open" } ] } ] })";

// Loads the scene and gives it two seconds, 120 frames, before a case begins. Reachability is set
// before the load, so the components never see a network state other than the one the case asks
// for.
struct Flow : SandboxWorld {
  explicit Flow(const engine::ads::SandboxConfig& config, bool online = true) : SandboxWorld(config) {
    t.network->Set(online);
    t.Load(kScene);
    Run(2);
  }
  // Dereferences the registered instance unchecked, so it needs the scene loaded and the facade
  // alive.
  AdsManagerCalling& facade() { return *t.flags().adsManagerCalling.Instance; }
  // No frame runs between leaving and returning, so whatever the return shows is on the screen as
  // soon as this ends.
  void BackAndForth() {
    t.world->SetApplicationPaused(true);
    t.world->SetApplicationPaused(false);
  }
};

TEST(AdFlow, ARewardedVideoWithNothingFromNetworkAFallsBackToNetworkBAndPaysOnceWatched) {
  Flow w({.fillA = 0.0, .fillB = 1.0});
  // Without a loaded ad on network B the fallback would have nothing to show.
  ASSERT_TRUE(w.b().IsReady("Rewarded_Android"));
  w.facade().ShowRewardedVideo();
  EXPECT_EQ(OnScreen(w), "B Rewarded_Android");
  // While the ad holds the game paused, only the device ticks; no game frame is stepped.
  w.Run(3);
  EXPECT_TRUE(w.t.world->applicationPaused());
  w.screen->End(AdOutcome::Watched);
  w.Run(0.1);
  EXPECT_EQ(w.t.store->GetInt(game::keys::Cash), 1000);
  EXPECT_TRUE(w.t.world->toasts().Contains("Your Reward Successfully added you Reward Account"));
  EXPECT_FALSE(w.screen->showing()) << "no app-open ad could load without fill";
  // Two more seconds would reveal a reward paid a second time.
  w.Run(2);
  EXPECT_EQ(w.t.store->GetInt(game::keys::Cash), 1000);
}

TEST(AdFlow, AnAppOpenAdShowsOnReturnToTheForegroundAndTheNextOneLoadsAfterIt) {
  Flow w({});
  w.BackAndForth();
  EXPECT_EQ(OnScreen(w), "A app-open");
  w.Frame();
  EXPECT_TRUE(w.t.world->applicationPaused());
  w.screen->End(AdOutcome::Closed);
  EXPECT_FALSE(w.screen->showing()) << "returning while the app-open ad is still showing shows nothing more";
  w.Run(1);
  EXPECT_TRUE(w.t.world->log().Contains("Closed app open ad"));
  EXPECT_TRUE(w.t.flags().appOpenAdManager.Instance->IsAdAvailable()) << "the next one has loaded";
}

TEST(AdFlow, ComingBackFromTheGamesOwnInterstitialShowsNoAppOpenAdButALaterReturnDoes) {
  Flow w({});
  w.facade().ShowIntertitial();
  EXPECT_EQ(OnScreen(w), "A interstitial");
  w.Run(2);
  w.screen->End(AdOutcome::Closed);
  EXPECT_FALSE(w.screen->showing());
  // The flag may outlast the return itself; 90 frames later it must be down, or the next return
  // would be taken for the interstitial's.
  w.Run(1.5);
  EXPECT_FALSE(w.t.flags().appOpenAdManager.IsAppOpenCall);
  w.BackAndForth();
  EXPECT_EQ(OnScreen(w), "A app-open");
}

TEST(AdFlow, OfflineNothingLoadsNothingShowsAndTheGameGoesOn) {
  Flow w({}, false);
  w.Run(18);
  w.facade().ShowIntertitial();
  w.facade().ShowRewardedVideo();
  w.facade().ShowBanner();
  w.BackAndForth();
  w.Run(1);
  EXPECT_FALSE(w.screen->showing());
  EXPECT_FALSE(w.t.world->applicationPaused());
  // Only unpaused frames count: 120 from the setup, 1080 and 60 make 1260, a second more than
  // asked.
  EXPECT_GE(w.frames, 20 * 60);
  EXPECT_TRUE(w.t.world->toasts().Contains("Internet not Available. Please Connect to Internet"));
  EXPECT_FALSE(w.b().IsInitialized());
}

}  // namespace
