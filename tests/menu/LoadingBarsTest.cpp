// The timer bars of the splash screen and of the menu's loading panel: the
// amount grows with scaled frame time, the text shows it truncated, the bar
// shows it out of 100, an overshoot is shown once, and then the scene is asked
// for (the splash every frame until it arrives, the loading panel once).

#include <gtest/gtest.h>

#include "MenuTesting.h"
#include "menu/TimerBar.h"
#include "progress/ProgressKeys.h"

using menu_testing::MenuBuildList;
using testing_support::TestWorld;

namespace {

// Steps the splash bar and the loading panel with chosen frame times and checks the percentage
// text, the fill and the number of load requests. The scenes are small JSON strings, and two build
// lists decide what a request leads to: a real scene, or a refusal that keeps the asking scene
// running so that repeated requests can be counted. Both bars follow the same sequence, in which
// the frame that reaches the limit only updates the display and the next frame asks for the scene.
// They differ in the limit, 100 against 40, and in how often they ask.
const char* kSplash = R"({ "name": "splash", "objects": [
  { "name": "Bar", "components": [ { "type": "Image", "fillAmount": 0 } ] },
  { "name": "Percent", "components": [ { "type": "Text", "text": "0%" } ] },
  { "name": "Splash", "components": [ { "type": "SplashLoading_CT", "loadingbar": "Bar",
                                        "textindicator": "Percent", "speed": 100 } ] } ] })";

// A build list whose every scene but the first is missing: a load asked for is
// refused at the end of the frame, and the scene that asked goes on running.
engine::BuildList NothingToLoad() {
  engine::BuildList list = MenuBuildList();
  // Starts at 1 to leave the first scene's file as it is.
  for (size_t i = 1; i < list.scenes.size(); ++i) list.scenes[i].file = "missing.json";
  return list;
}

std::string PercentOf(TestWorld& t) { return t.Get<engine::Text>("Percent").text; }
float FillOf(TestWorld& t) { return t.Get<engine::Image>("Bar").fillAmount; }

TEST(TimerBar, PercentTextTruncatesTowardZero) {
  EXPECT_EQ(game::TimerBar::PercentText(0), "0%");
  EXPECT_EQ(game::TimerBar::PercentText(39.99f), "39%");
  EXPECT_EQ(game::TimerBar::PercentText(104.5f), "104%");
  // Rounding down would give -1 here; dropping the fraction gives 0, without a minus sign.
  EXPECT_EQ(game::TimerBar::PercentText(-0.5f), "0%");
  // Larger than a 32-bit int can hold, so the conversion has to go through a wider type.
  EXPECT_EQ(game::TimerBar::PercentText(3e9f), "3000000000%");
}

TEST(SplashScreen, TurnsTheSoundOnBeforeItsFirstFrameOnEveryLaunch) {
  TestWorld t(MenuBuildList());
  t.store->SetInt(game::keys::Sound, 0);  // the player's choice on the last run
  t.Load(kSplash, 0);
  // Loading the scene does not touch the setting yet; the first frame does.
  EXPECT_EQ(t.store->GetInt(game::keys::Sound), 0);
  t.Frames(1);
  EXPECT_EQ(t.store->GetInt(game::keys::Sound), 1);
}

TEST(SplashScreen, CountsInScaledTimeToAHundredThenLoadsTheMenu) {
  TestWorld t(MenuBuildList());
  t.Load(kSplash, 0);
  t.world->time().SetTimeScale(0.5);
  // The step is given in unscaled seconds: 0.5 s at half speed is 0.25 s, and at 100 per second
  // that makes 25. The next step adds 0.75 * 100 at full speed and lands exactly on 100.
  t.world->StepFrame(0.5);
  EXPECT_EQ(PercentOf(t), "25%");
  EXPECT_FLOAT_EQ(FillOf(t), 0.25f);
  t.world->time().SetTimeScale(1);
  t.world->StepFrame(0.75);
  EXPECT_EQ(PercentOf(t), "100%");
  EXPECT_EQ(t.world->scenes().loadRequests(), 0) << "the frame that reaches 100 only counts";
  t.Frames(1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 1);
  EXPECT_NE(t.world->Find("MenuManager"), nullptr);
}

TEST(SplashScreen, ShowsAnOvershootOnceAndAsksForTheMenuEveryFrameUntilItArrives) {
  TestWorld t(NothingToLoad());
  t.Load(kSplash, 0);
  // Sixteenths and thirty-seconds of a second are exact in binary, so the sums carry no rounding:
  // 96.875 shows as 96, and another 6.25 gives 103.125, shown as 103.
  t.world->StepFrame(0.96875);
  EXPECT_EQ(PercentOf(t), "96%");
  t.world->StepFrame(0.0625);
  EXPECT_EQ(PercentOf(t), "103%");
  EXPECT_FLOAT_EQ(FillOf(t), 1.03125f);
  EXPECT_EQ(t.world->scenes().loadRequests(), 0);
  t.Frames(1);
  EXPECT_EQ(t.world->scenes().loadRequests(), 1);
  t.Frames(3);
  // One request from the frame before plus one for each of these three, while the text and fill
  // stay where they stopped.
  EXPECT_EQ(t.world->scenes().loadRequests(), 4);
  EXPECT_EQ(PercentOf(t), "103%");
  EXPECT_FLOAT_EQ(FillOf(t), 1.03125f);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 0);
}

// The loading panel, closed, in a scene standing at the menu's build index.
std::string LoadingScene(bool withAds, int targetScene = -1) {
  return std::string(R"({ "name": "menu", "objects": [
    { "name": "Ads", "active": )") + (withAds ? "true" : "false") + R"(, "components": [ { "type": "AdsManagerCalling" } ] },
    { "name": "Loading", "active": false,
      "components": [ { "type": "TruckLoading_CT", "loadingbar": "./Bar", "textindicator": "./Percent",
                        "currentamount": 0, "speed": 20, "targetScene": )" + std::to_string(targetScene) + R"( } ],
      "children": [ { "name": "Bar", "components": [ { "type": "Image", "fillAmount": 0 } ] },
                    { "name": "Percent", "components": [ { "type": "Text", "text": "0%" } ] } ] } ] })";
}

// Keeps the log lines that end in "Ads..." in the order they were written, so that the sequence of
// ad calls can be compared.
std::vector<std::string> AdLines(TestWorld& t) {
  std::vector<std::string> lines;
  for (const std::string& line : t.logLines())
    if (line.ends_with("Ads...")) lines.push_back(line);
  return lines;
}

struct ModeScene {
  int mode;
  int scene;
};

class LoadingPanelModes : public ::testing::TestWithParam<ModeScene> {};

TEST_P(LoadingPanelModes, LoadTheModesSceneOnceTheBarHasReachedForty) {
  TestWorld t(MenuBuildList());
  t.store->SetInt(game::keys::Mode, GetParam().mode);
  t.Load(LoadingScene(false), 1);
  t.Object("Loading").SetActive(true);
  t.world->StepFrame(1.0);
  EXPECT_EQ(PercentOf(t), "20%");
  // At 20 per second the second step reaches exactly 40, which fills the bar to 0.4 and asks for
  // nothing yet.
  t.world->StepFrame(1.0);
  EXPECT_EQ(PercentOf(t), "40%");
  EXPECT_FLOAT_EQ(FillOf(t), 0.4f);
  EXPECT_EQ(t.world->scenes().loadRequests(), 0);
  t.Frames(1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), GetParam().scene);
}

// The scene index is the mode less one: mode 3 loads scene 2 and mode 5 loads scene 4.
INSTANTIATE_TEST_SUITE_P(MenuPlusOffset, LoadingPanelModes,
                         ::testing::Values(ModeScene{3, 2}, ModeScene{4, 3}, ModeScene{5, 4}));

TEST(LoadingPanel, AsksForTheSceneExactlyOnceHoweverManyFramesPass) {
  TestWorld t(NothingToLoad());
  t.store->SetInt(game::keys::Mode, 3);
  t.Load(LoadingScene(false), 1);
  t.Object("Loading").SetActive(true);
  // The bar is full after two seconds, which leaves about three seconds in which a repeated
  // request would be counted.
  t.Seconds(5);
  EXPECT_EQ(t.world->scenes().loadRequests(), 1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 1);
}

TEST(LoadingPanel, ShowsAnOvershootOnceAndAsksOnTheNextFrame) {
  TestWorld t(NothingToLoad());
  t.store->SetInt(game::keys::Mode, 4);
  t.Load(LoadingScene(false), 1);
  t.Object("Loading").SetActive(true);
  // 1.9375 * 20 = 38.75, shown as 38; the next step adds 2.5 and passes the limit at 41.25, shown
  // as 41 and not cut back to 40.
  t.world->StepFrame(1.9375);
  EXPECT_EQ(PercentOf(t), "38%");
  t.world->StepFrame(0.125);
  EXPECT_EQ(PercentOf(t), "41%");
  EXPECT_EQ(t.world->scenes().loadRequests(), 0);
  t.Frames(1);
  EXPECT_EQ(t.world->scenes().loadRequests(), 1);
  // The request is refused and logged, yet the panel does not try again in the frames that follow.
  EXPECT_EQ(t.logLines().back(), "Scene load failed: scenes/missing.json: no such scene file");
  t.Frames(2);
  EXPECT_EQ(PercentOf(t), "41%");
  EXPECT_FLOAT_EQ(FillOf(t), 0.4125f);
}

class LoadingPanelWithoutScene : public ::testing::TestWithParam<int> {};

TEST_P(LoadingPanelWithoutScene, StopsAtFortyAndLoadsNothing) {
  TestWorld t(MenuBuildList());
  t.store->SetInt(game::keys::Mode, GetParam());
  t.Load(LoadingScene(false), 1);
  t.Object("Loading").SetActive(true);
  // Six seconds would give 120 if the count ran on, so a reading of 40 proves that it stops even
  // with no scene to load.
  for (int i = 0; i < 12; ++i) t.world->StepFrame(0.5);
  EXPECT_EQ(PercentOf(t), "40%");
  EXPECT_FLOAT_EQ(FillOf(t), 0.4f);
  EXPECT_EQ(t.world->scenes().loadRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(VillageNoneAndUnknown, LoadingPanelWithoutScene, ::testing::Values(0, 1, 2, 6, -3));

TEST(LoadingPanel, WithATargetSceneLoadsItWhateverTheMode) {
  TestWorld t(MenuBuildList());
  // Mode 1 loads nothing through this panel by itself, so the arrival of scene 5 can only come
  // from targetScene.
  t.store->SetInt(game::keys::Mode, 1);
  t.Load(LoadingScene(false, 5), 1);
  t.Object("Loading").SetActive(true);
  // Two seconds fill the bar, and the extra tenth leaves time for the frame that asks.
  t.Seconds(2.1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 5);
  EXPECT_EQ(t.world->scenes().loadRequests(), 1);
}

TEST(LoadingPanel, WithoutItsPercentageTextStillCountsAndLoadsReportingTheMissingText) {
  TestWorld t(MenuBuildList());
  t.store->SetInt(game::keys::Mode, 5);
  std::string scene = LoadingScene(false);
  // The 11 characters include both quotes, so the field becomes a JSON null and not a string.
  scene.replace(scene.find("\"./Percent\""), 11, "null");
  t.Load(scene, 1);
  t.Object("Loading").SetActive(true);
  t.Seconds(2.1);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 4);
  EXPECT_TRUE(t.world->log().Contains("Error in TruckLoading_CT.Update (object \"Loading\"): reference not set"));
}

TEST(LoadingPanel, AsksForAdsWhenFirstOpenedAndHidesTheRectangleWhenClosed) {
  TestWorld t(MenuBuildList());
  t.Load(LoadingScene(true), 1);
  auto& panel = t.Object("Loading");
  panel.SetActive(true);
  EXPECT_TRUE(AdLines(t).empty()) << "the ads wait for the panel's first frame";
  t.Frames(1);
  // The order is part of the check: the old banner goes first, and the interstitial is asked for
  // before the two banners.
  EXPECT_EQ(AdLines(t), (std::vector<std::string>{"Hide Banner Ads...", "Show Interstitial Ads...",
                                                  "Show Rectangle Banner Ads...", "Show Banner Ads..."}));
  panel.SetActive(false);
  EXPECT_EQ(AdLines(t).back(), "Hide Rectangle Banner Ads...");
  panel.SetActive(true);
  t.Frames(1);
  // Four lines from the first opening and one from closing; opening the panel again adds none.
  EXPECT_EQ(AdLines(t).size(), 5u) << "the first opening only";
}

TEST(LoadingPanel, WithoutAnAdFacadeSkipsTheAdsAndStillLoads) {
  TestWorld t(MenuBuildList());
  t.store->SetInt(game::keys::Mode, 3);
  // The ads object is inactive here, so the panel finds no facade to call and must go on to scene
  // 2 regardless.
  t.Load(LoadingScene(false), 1);
  t.Object("Loading").SetActive(true);
  t.Seconds(2.1);
  EXPECT_TRUE(AdLines(t).empty());
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 2);
}

}  // namespace
