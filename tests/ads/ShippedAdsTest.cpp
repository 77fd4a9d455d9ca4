// The ad objects of the shipped scenes: the mediator, facade and reminder made
// in the splash and kept for the whole run, the app-open manager and the panel
// hooks of the menu, the free-coins button and the cross-promotion strip.

#include <gtest/gtest.h>

#include <set>

#include "ads/AdNetworkMediator.h"
#include "ads/AdsManagerCalling.h"
#include "ads/AppOpenAdManager.h"
#include "ads/CompleteAnalytics.h"
#include "ads/FAilPuseComp.h"
#include "ads/ModeSelectionAd.h"
#include "ads/SettingAds.h"
#include "ads/StaticAds.h"
#include "device/AndriodMobilePushNotification.h"
#include "platform/engine/Ui.h"
#include "progress/ProgressKeys.h"
#include "support/ShippedScenes.h"
#include "support/TestWorld.h"

using game::AdNetworkMediator;

namespace {

// Starts the shipped game and runs it until the scene with build index 1 is active. Failures here
// are reported with EXPECT, because gtest's ASSERT returns from the function and cannot be used in
// a constructor.
struct Shipped {
  testing_support::TestWorld t;
  Shipped() : t(Load()) {
    EXPECT_TRUE(t.world->Boot());
    // The limit of 600 frames, ten seconds at 60 a second, keeps a splash that never ends from
    // hanging the test.
    for (int i = 0; i < 600 && t.world->scenes().activeBuildIndex() != 1; ++i) t.Frames(1);
    // One more frame, so that objects of the new scene have had their first one.
    t.Frames(1);
  }
  static engine::BuildList Load() { return testing_support::ShippedBuildList(); }
};

TEST(ShippedAds, TheSplashMakesTheMediatorFacadeAndReminderForTheWholeRun) {
  Shipped s;
  ASSERT_EQ(s.t.world->scenes().activeBuildIndex(), 1);
  ASSERT_TRUE(s.t.flags().adNetworkMediator.instance);
  auto& m = *s.t.flags().adNetworkMediator.instance;
  // Objects in the survivors scene are not removed by a scene load, which is what keeps the
  // mediator for the whole run.
  EXPECT_EQ(&m.gameObject().scene(), &s.t.world->survivors());
  EXPECT_EQ(m.networkAInitOn, game::InitNetworkAOn::Start);
  EXPECT_EQ(m.networkBInitOn, game::InitNetworkBOn::Awak);
  // rfind with position 0 looks only at the start of the text, so a result of 0 means that the id
  // begins with the prefix.
  for (const std::string* id : {&m.NetworkA_App_Id, &m.NetworkA_Banner_Id, &m.NetworkA_InterStitial_Id,
                                &m.NetworkA_RewardedVideo_Id, &m.NetworkBId})
    EXPECT_EQ(id->rfind("sandbox-", 0), 0u) << *id << ": only sandbox ids ship";
  ASSERT_TRUE(s.t.flags().adsManagerCalling.Instance);
  EXPECT_EQ(&s.t.flags().adsManagerCalling.Instance->gameObject().scene(), &s.t.world->survivors());
  EXPECT_EQ(s.t.world->FindAll<game::AndriodMobilePushNotification>().size(), 1u);
  // Loading the menu a second time would bring out duplicates that one visit does not show.
  s.t.world->scenes().LoadScene(1);
  s.t.Frames(2);
  EXPECT_EQ(s.t.world->FindAll<AdNetworkMediator>().size(), 1u) << "the menu makes no mediator of its own";
  EXPECT_EQ(s.t.world->FindAll<game::AppOpenAdManager>().size(), 1u);
  EXPECT_TRUE(s.t.flags().appOpenAdManager.Instance);
}

TEST(ShippedAds, TheMenuPanelsCarryTheirHooksAndTheMainPanelTheFreeCoinsButton) {
  Shipped s;
  EXPECT_NE(s.t.Object("ModeSelection").GetComponent<game::ModeSelectionAd>(), nullptr);
  EXPECT_NE(s.t.Object("Settint").GetComponent<game::SettingAds>(), nullptr);
  auto* coins = s.t.Object("FreeCoinsButton").GetComponent<engine::Button>();
  ASSERT_NE(coins, nullptr);
  // The button names its target as text, so renaming the method without changing the scene is
  // caught only here.
  EXPECT_TRUE(coins->onClick.list.at(0).Calls("MainMenu_Manager.Get_Coins_By_Rewarded"));
}

TEST(ShippedAds, TheStripCyclesSixIconsEachOpeningItsOwnWebPage) {
  Shipped s;
  auto& strip = s.t.Get<game::StaticAds>("PromoStrip");
  ASSERT_EQ(strip.Ads_Icon.size(), 6u);
  EXPECT_GT(strip._wait, 0);
  // A set drops repeats, so six entries at the end mean that no two icons share a link.
  std::set<std::string> links;
  for (auto& icon : strip.Ads_Icon) {
    auto* button = icon->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << icon->name();
    const auto& binding = button->onClick.list.at(0);
    EXPECT_TRUE(binding.Calls("StaticAds.OpenURL"));
    EXPECT_TRUE(engine::UrlOpener::IsWebAddress(binding.arg.stringValue)) << binding.arg.stringValue;
    links.insert(binding.arg.stringValue);
  }
  EXPECT_EQ(links.size(), 6u);
  // Just past one waiting period, so the strip has made a switch; the sum then counts the icons
  // that are on, and it must be exactly one.
  s.t.Seconds(strip._wait + 0.1);
  int shown = 0;
  for (auto& icon : strip.Ads_Icon) shown += icon->activeSelf();
  EXPECT_EQ(shown, 1);
}

}  // namespace

namespace {

TEST(ShippedAds, TheVillagePanelsCarryTheAdHookAndTheCompletionPanelMarksTheLevelPlayed) {
  testing_support::TestWorld t(testing_support::ShippedBuildList());
  // Mode and level are stored before the scene is loaded, so that its objects find them from the
  // start.
  t.store->SetInt(game::keys::Mode, 1);
  t.store->SetInt(game::keys::CurrentLvlBus, 2);
  ASSERT_TRUE(t.world->scenes().LoadNow(5));
  t.Frames(1);
  for (const char* panel : {"PausePanel", "FailPanel", "CompletePanel"})
    EXPECT_NE(t.Object(panel).GetComponent<game::FAilPuseComp>(), nullptr) << panel;
  auto& marks = t.Get<game::CompleteAnalytics>("CompletePanel");
  EXPECT_EQ(marks.Mode1.size(), 5u);
  EXPECT_EQ(marks.Mode2.size(), 5u);
  // The marks are set when the panel is activated, so they are read only after this.
  t.Object("CompletePanel").SetActive(true);
  for (size_t i = 0; i < marks.Mode1.size(); ++i) {
    // Level 2 in mode 1 must light the entry at index 2 of Mode1 and nothing else, with all of
    // Mode2 dark. One index runs through both lists, so they must stay equally long.
    EXPECT_EQ(marks.Mode1[i]->activeSelf(), i == 2) << i;
    EXPECT_FALSE(marks.Mode2[i]->activeSelf()) << i;
    EXPECT_EQ(marks.Mode1[i]->parent(), &t.Object("CompletePanel"));
  }
}

}  // namespace
