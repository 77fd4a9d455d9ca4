// The ad facade and the panel hooks: what each operation forwards, its log line
// and guard, what happens without a mediator or a banner view, and the
// completion panel's level marker.

#include <gtest/gtest.h>

#include "AdWorld.h"
#include "ads/AdsManagerCalling.h"
#include "ads/CompleteAnalytics.h"
#include "ads/SettingAds.h"
#include "progress/ProgressKeys.h"

using ads_test::AdWorld;
using game::AdsManagerCalling;
namespace keys = game::keys;

namespace {

// A mediator (both networks initialised, network A's ads loaded), a facade and
// two hooked panels, closed.
const std::string kScene = std::string(R"({ "name": "s", "objects": [
  { "name": "Ads", "components": [ { "type": "AdNetworkMediator", "networkAInitOn": "Awak", "networkBInitOn": "Awak", )") +
                           ads_test::kIds + R"( } ] },
  { "name": "Facade", "components": [ { "type": "AdsManagerCalling" } ] },
  { "name": "Settings", "active": false, "components": [ { "type": "SettingAds" } ] },
  { "name": "Fail", "active": false, "components": [ { "type": "FAilPuseComp" } ] },
  { "name": "Modes", "active": false, "components": [ { "type": "ModeSelectionAd" } ] } ] })";

// The scene is loaded first because the mediator creates its ads while loading; LoadAllA before
// that would find nothing to load. Network B does not become initialised by itself, so the flag is
// set by hand.
struct Panels : AdWorld {
  Panels() {
    t.Load(kScene);
    b->initialized = true;
    LoadAllA();
  }
  // Banners are kept in the order they were created, so this and rectangle() rely on the mediator
  // making the top banner first and the rectangle second.
  fakes::FakeBanner& top() { return *a->banners[0]; }
  fakes::FakeBanner& rectangle() { return *a->banners[1]; }
  // Keeps just the facade's operation lines, in order. Tests compare the whole list, so an extra,
  // missing or swapped operation fails them.
  std::vector<std::string> AdLog() {
    std::vector<std::string> lines;
    for (auto& l : t.logLines())
      if (l.find("Ads...") != std::string::npos) lines.push_back(l);
    return lines;
  }
};

TEST(Facade, TheFirstFacadeActivatedIsInstance) {
  Panels p;
  // An assertion rather than an expectation, since the next line dereferences Instance.
  ASSERT_TRUE(p.t.flags().adsManagerCalling.Instance);
  EXPECT_EQ(&p.t.flags().adsManagerCalling.Instance->gameObject(), &p.t.Object("Facade"));
}

TEST(PanelHooks, OpeningSettingsWithoutANetworkAInterstitialTriesBThenShowsTheRectangleAndCyclesTheBanner) {
  // A new Panels for each panel, so that the records compared below start empty.
  for (const char* panel : {"Settings", "Fail"}) {
    SCOPED_TRACE(panel);
    Panels p;
    // Marking the newest interstitial as not loaded makes network A unable to show one, which is
    // what sends the attempt on to network B.
    p.a->interstitials.back()->loaded = false;
    p.b->ready = {"Interstitial_Android"};
    size_t interstitials = p.a->interstitials.size();
    p.t.Object(panel).SetActive(true);
    EXPECT_EQ(p.b->shows, std::vector<std::string>{"Interstitial_Android"});
    // The failed attempt also makes the mediator create one more interstitial on network A.
    EXPECT_EQ(p.a->interstitials.size(), interstitials + 1);
    EXPECT_EQ(p.rectangle().visibility, std::vector<std::string>{"show"});
    // The exact order matters: the banner is hidden and then shown again, so it ends up visible.
    EXPECT_EQ(p.top().visibility, (std::vector<std::string>{"hide", "show"}));
    EXPECT_EQ(p.AdLog(), (std::vector<std::string>{"Show Interstitial Ads...", "Show Rectangle Banner Ads...",
                                                   "Hide Banner Ads...", "Show Banner Ads..."}));
    p.t.Object(panel).SetActive(false);
    EXPECT_EQ(p.rectangle().visibility, (std::vector<std::string>{"show", "hide"}));
    // The same list as before closing: closing the panel hides the rectangle but leaves the top
    // banner alone.
    EXPECT_EQ(p.top().visibility, (std::vector<std::string>{"hide", "show"}));
  }
}

TEST(PanelHooks, ModeSelectionAsksForAnInterstitialEachTimeItOpens) {
  Panels p;
  for (int i = 0; i < 2; ++i) {
    p.t.Object("Modes").SetActive(true);
    p.t.Object("Modes").SetActive(false);
  }
  // Two openings give two lines and nothing else, so closing the panel logs no operation and this
  // hook does not touch the banners.
  EXPECT_EQ(p.AdLog(), (std::vector<std::string>{"Show Interstitial Ads...", "Show Interstitial Ads..."}));
  // The first showing uses up the loaded interstitial. Its replacement stays unloaded because a
  // fake loads only when the test calls Load(), so the second opening has nothing to show on
  // network A.
  EXPECT_EQ(p.a->interstitials.front()->shows, 1) << "the second attempt finds the next one not yet loaded";
}

TEST(PanelHooks, OfflineAHookedPanelOnlyLogsTheInterstitialAttempt) {
  for (const char* panel : {"Settings", "Fail", "Modes"}) {
    SCOPED_TRACE(panel);
    Panels p;
    // The connection is cut only after the ads have loaded, so missing ads cannot be the reason
    // that nothing is shown.
    p.t.network->Set(false);
    // Setting up the mediator has already recorded calls, so the check below is against this count
    // and not against zero.
    size_t calls = p.a->calls.size();
    p.t.Object(panel).SetActive(true);
    p.t.Object(panel).SetActive(false);
    EXPECT_EQ(p.AdLog(), std::vector<std::string>{"Show Interstitial Ads..."});
    EXPECT_EQ(p.a->calls.size(), calls);
    EXPECT_TRUE(p.top().visibility.empty());
    EXPECT_TRUE(p.rectangle().visibility.empty());
    EXPECT_TRUE(p.b->shows.empty());
    EXPECT_EQ(p.a->interstitials.back()->shows, 0);
  }
}

// Covers two ways of lacking banner views: a scene with no mediator at all, and a mediator that
// never set up network A. Both must let the facade's caller carry on without an error in the log.
TEST(Facade, WithoutAMediatorOrItsBannerViewsEveryOperationDoesNothingAndTheCallerGoesOn) {
  const char* scenes[] = {
      R"({ "name": "s", "objects": [ { "name": "Facade", "components": [ { "type": "AdsManagerCalling" } ] },
           { "name": "Settings", "active": false, "components": [ { "type": "SettingAds" } ] } ] })",
      // Network A's timing None: a mediator without banner views.
      R"({ "name": "s", "objects": [ { "name": "Ads", "components": [ { "type": "AdNetworkMediator", "networkAInitOn": "None" } ] },
           { "name": "Facade", "components": [ { "type": "AdsManagerCalling" } ] },
           { "name": "Settings", "active": false, "components": [ { "type": "SettingAds" } ] } ] })"};
  for (const char* scene : scenes) {
    AdWorld w;
    w.t.Load(scene);
    auto& facade = *w.t.flags().adsManagerCalling.Instance;
    facade.ShowRewardedVideo();
    facade.Hide_MEDIUM_RECTANGLE();
    w.t.Object("Settings").SetActive(true);
    w.t.Object("Settings").SetActive(false);
    for (auto& line : w.t.logLines()) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    // This is the last of the four lines the opening hook logs, so finding it shows that none of
    // the earlier calls stopped the hook.
    EXPECT_TRUE(w.t.world->log().Contains("Show Banner Ads...")) << "the hook ran all four calls";
    // Confirms the premise of both scenes: no banner view was ever created.
    EXPECT_TRUE(w.a->banners.empty());
  }
}

TEST(PanelHooks, WithoutAFacadeTheHooksSkipTheirCalls) {
  AdWorld w;
  w.t.Load(R"({ "name": "s", "objects": [ { "name": "Settings", "active": false, "components": [ { "type": "SettingAds" } ] },
              { "name": "Modes", "active": false, "components": [ { "type": "ModeSelectionAd" } ] } ] })");
  w.t.Object("Settings").SetActive(true);
  w.t.Object("Modes").SetActive(true);
  w.t.Object("Settings").SetActive(false);
  // Not even the interstitial line appears, which a facade logs even when offline, so the hooks
  // stopped before calling anything.
  EXPECT_TRUE(w.t.logLines().empty());
}

TEST(Facade, TheRewardedVideoLogsBeforeItsGuardAndTheBannersAfterIt) {
  Panels p;
  p.t.network->Set(false);
  auto& facade = *p.t.flags().adsManagerCalling.Instance;
  facade.ShowRewardedVideo();
  facade.ShowBanner();
  facade.Show_MEDIUM_RECTANGLE();
  // Of the three offline calls just the rewarded video leaves a line, because the two banner
  // operations return at their guard before logging.
  EXPECT_EQ(p.AdLog(), std::vector<std::string>{"Show Rewarded Ads..."});
  EXPECT_TRUE(p.Toasts().empty()) << "the facade's guard keeps the mediator's connection toast away";
  p.t.network->Set(true);
  // The same call works once the connection is back, so the guard looks at the network at the time
  // of each call.
  facade.ShowRewardedVideo();
  EXPECT_EQ(p.a->rewardeds.back()->shows, 1);
}

struct MarkerCase {
  int mode;
  std::string_view levelKey;
  int level;
  const char* activated;  // "Mode2[3]", or "" for none
};

TEST(CompleteAnalytics, OpeningTheCompletionPanelActivatesTheCurrentLevelsObjectOfItsModeOnly) {
  // Besides one hit for each of modes 1 to 3, the cases cover modes 4 and 5, which have no list,
  // and levels 4 and -1, just outside the four entries 0 to 3.
  const MarkerCase cases[] = {
      {1, keys::CurrentLvlBus, 0, "Mode1[0]"},   {2, keys::CurrentLvlAnim, 3, "Mode2[3]"},
      {3, keys::CurrentLvl_Park, 2, "Mode3[2]"}, {4, keys::CurrentLvl_Park, 2, ""},
      {5, keys::CurrentLvl_Park, 2, ""},         {2, keys::CurrentLvlAnim, 4, ""},
      {2, keys::CurrentLvlAnim, -1, ""},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::string(c.levelKey) + "=" + std::to_string(c.level));
    AdWorld w;
    std::string objects, lists;
    // Builds twelve inactive objects and three lists that refer to them by name. For m = 2 the
    // list text is , "Mode2": ["Mode2[0]","Mode2[1]","Mode2[2]","Mode2[3]"]. Its leading comma
    // continues the component's members after "type", and the comma ending each object leads on to
    // the next one or to "Complete".
    for (int m = 1; m <= 3; ++m) {
      std::string list;
      for (int i = 0; i < 4; ++i) {
        std::string name = "Mode" + std::to_string(m) + "[" + std::to_string(i) + "]";
        objects += R"({ "name": ")" + name + R"(", "active": false },)";
        list += std::string(i ? "," : "") + "\"" + name + "\"";
      }
      lists += ", \"Mode" + std::to_string(m) + "\": [" + list + "]";
    }
    w.t.Load(R"({ "name": "s", "objects": [ )" + objects +
             R"( { "name": "Complete", "active": false, "components": [ { "type": "CompleteAnalytics")" + lists +
             " } ] } ] }");
    // Mode and level are stored while the panel is still inactive, because opening it is what
    // reads them.
    w.t.store->SetInt(keys::Mode, c.mode);
    w.t.store->SetInt(c.levelKey, c.level);
    w.t.Object("Complete").SetActive(true);
    std::vector<std::string> active;
    // Gathers every active object except the panel itself, so a marker switched on by mistake in
    // another mode's list fails the case too.
    for (auto& o : w.t.world->activeScene().objects())
      if (o->activeSelf() && o->name() != "Complete") active.push_back(o->name());
    EXPECT_EQ(active, *c.activated ? std::vector<std::string>{c.activated} : std::vector<std::string>{});
  }
}

}  // namespace
