// The menu's start-up: time scale when created; music, main panel and banners
// on each activation; before the first frame the requests that gameplay left
// (in their order, some of them kept), the coin texts and the first start.

#include <gtest/gtest.h>

#include "MenuTesting.h"
#include "platform/vehicle/MobileControls.h"
#include "progress/ProgressKeys.h"
#include "progress/SessionFlags.h"

using menu_testing::MenuTest;
using menu_testing::PanelProbe;
using menu_testing::Tap;
using nlohmann::json;
namespace keys = game::keys;

namespace {

using Steps = std::vector<std::string>;

// Keeps the log lines that end in "Ads...", in their order, so other messages do not disturb the
// banner checks.
std::vector<std::string> AdLines(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const std::string& line : log)
    if (line.ends_with("Ads...")) lines.push_back(line);
  return lines;
}

// A scene edit to pass to LoadMenu. The fixture's Ads object is inactive by default, and in that
// state no banner line is logged.
void WithAds(json& scene) { menu_testing::Entry(scene, "Ads")["active"] = true; }

// Every panel that must be closed unless a test expects it open. MainMenu is left out because it
// is checked on its own.
const char* kPanels[] = {"Settint", "ModeSelection", "TruckSelection", "Gerage", "LvlSelection_parking",
                         "LvlSelection_Transport", "TruckLevelSelection3", "LvlSelection_Village",
                         "LvlSelection_VillageAnim", "LoadindTruck", "LoadingVillage"};

using MenuStartup = MenuTest;

TEST_F(MenuStartup, CreationResetsTheTimeScaleThatGameplayLeft) {
  t.world->time().SetTimeScale(0.001);
  // LoadMenu stops before the first frame, so the time scale must be back at 1 without any frame
  // step having run.
  LoadMenu();
  EXPECT_FLOAT_EQ(t.world->time().timeScale(), 1.0f);
}

class MusicAtActivation : public MenuTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(MusicAtActivation, FollowsTheSoundSettingWithoutTouchingTheMasterVolume) {
  auto [sound, enabled] = GetParam();
  t.store->SetInt(keys::Sound, sound);
  // Half volume differs from both silent and full, so muting or restoring the sound through the
  // master volume would be noticed.
  t.world->SetMasterVolume(0.5f);
  LoadMenu();
  auto& music = t.Get<engine::AudioSource>("Music");
  EXPECT_EQ(music.enabled(), enabled);
  EXPECT_EQ(music.isPlaying(), enabled);
  EXPECT_FLOAT_EQ(t.world->masterVolume(), 0.5f);
}

// The value 2 is there to show that the music is not tied to exactly 1, unlike the completion
// marks of the levels.
INSTANTIATE_TEST_SUITE_P(SoundValues, MusicAtActivation,
                         ::testing::Values(std::pair{0, false}, std::pair{1, true}, std::pair{2, true}));

TEST_F(MenuStartup, EachActivationReopensTheMainPanelAndRefreshesTheBanners) {
  LoadMenu(WithAds);
  // The order matters as well: the top banner is hidden before it is shown again, and the
  // rectangle is hidden last.
  const Steps banners{"Hide Banner Ads...", "Show Banner Ads...", "Hide Rectangle Banner Ads..."};
  EXPECT_EQ(AdLines(t.logLines()), banners);
  t.Frames(1);
  Tap(*t.world, "OnPlaybtnclick");
  ASSERT_FALSE(Active("MainMenu"));
  // Switching the object off and on causes a second activation without reloading the scene. The
  // main panel, closed by the tap, must reopen, and three more banner lines bring the total to 6.
  t.Object("MenuManager").SetActive(false);
  t.Object("MenuManager").SetActive(true);
  EXPECT_TRUE(Active("MainMenu"));
  EXPECT_EQ(AdLines(t.logLines()).size(), 6u);
}

TEST_F(MenuStartup, WithoutAnAdFacadeTheActivationSkipsTheBanners) {
  LoadMenu();
  EXPECT_TRUE(AdLines(t.logLines()).empty());
  EXPECT_TRUE(Active("MainMenu"));
}

TEST_F(MenuStartup, AFreshProcessShowsTheMainPanelAndNothingElse) {
  StartMenu();
  EXPECT_TRUE(Active("MainMenu"));
  for (const char* panel : kPanels) EXPECT_FALSE(Active(panel)) << panel;
  EXPECT_TRUE(PanelProbe::Journal().empty());
}

TEST_F(MenuStartup, ReactsToTheRequestsOfGameplayInTheirOrderAndKeepsTheParkingAndTrailerOnes) {
  t.flags().gameManager.Nextbtnclick = true;
  t.flags().drivingMode.isnext = true;
  t.flags().gameManager.NextbtnclickAnim = true;
  t.flags().arcadeMode.isnext = true;
  t.flags().transportMode.isnext = true;
  LoadMenu();
  EXPECT_TRUE(PanelProbe::Journal().empty()) << "nothing before the first frame";
  t.Frames(1);
  // MainMenu.close is expected once, although three of these five requests close the main panel
  // when they come alone.
  EXPECT_EQ(PanelProbe::Journal(),
            (Steps{"MainMenu.close", "LvlSelection_Village.open", "TruckLevelSelection3.open",
                   "LvlSelection_VillageAnim.open", "LvlSelection_parking.open", "LvlSelection_Transport.open"}));
  EXPECT_FALSE(t.flags().gameManager.Nextbtnclick);
  EXPECT_FALSE(t.flags().drivingMode.isnext);
  EXPECT_FALSE(t.flags().gameManager.NextbtnclickAnim);
  EXPECT_TRUE(t.flags().arcadeMode.isnext);
  EXPECT_TRUE(t.flags().transportMode.isnext);
}

// One request flag and its effect. The two fields at the end separate requests that are used up
// and close the main panel from those that stay set and leave it open.
struct Request {
  const char* flag;
  const char* value;  // the flag's name in play scripts
  const char* opens;
  bool mainPanelStays;
  bool kept;
};

class GameplayRequest : public MenuTest, public ::testing::WithParamInterface<Request> {};

TEST_P(GameplayRequest, OpensItsListAndClosesTheMainPanelUnlessItIsKept) {
  const Request& r = GetParam();
  // The lookup result is dereferenced at once, so the name in the parameter must be one the
  // session flags know.
  const game::SessionFlag& flag = *game::FindSessionFlag(r.value);
  flag.write(*t.world, 1);
  StartMenu();
  EXPECT_TRUE(Active(r.opens));
  EXPECT_EQ(Active("MainMenu"), r.mainPanelStays);
  EXPECT_EQ(flag.read(*t.world), r.kept ? 1 : 0);
  // The std::string makes this a comparison of text; two bare character pointers would be compared
  // by address.
  for (const char* panel : kPanels)
    if (std::string(panel) != r.opens) {
      EXPECT_FALSE(Active(panel)) << panel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, GameplayRequest,
    ::testing::Values(
        Request{"VillageNext", "GameManager_CT.Nextbtnclick", "LvlSelection_Village", false, false},
        Request{"DrivingNext", "Driving_Trans_Mode.isnext", "TruckLevelSelection3", false, false},
        Request{"VillageAnimNext", "GameManager_CT.NextbtnclickAnim", "LvlSelection_VillageAnim", false,
                false},
        Request{"ParkingNext", "ArcadeMode.isnext", "LvlSelection_parking", true, true},
        Request{"TrailerNext", "TransportMode.isnext", "LvlSelection_Transport", true, true}),
    [](const auto& info) { return std::string(info.param.flag); });

TEST_F(MenuStartup, AKeptParkingRequestOpensTheListOnEveryMenuVisitAndBackLeavesTheMainPanelOpen) {
  t.flags().arcadeMode.isnext = true;
  StartMenu();
  // Back closes the list and opens the modes. The parking request never closed the main panel, so
  // it is still open beneath them.
  Tap(*t.world, "OnBackFromTruckLevelSelection1");
  EXPECT_TRUE(Active("ModeSelection"));
  EXPECT_TRUE(Active("MainMenu"));
  // A second start in the same world. The flag was not cleared by the first one, so the list opens
  // again without a new request.
  StartMenu();  // Home from a driving level
  EXPECT_TRUE(Active("LvlSelection_parking"));
  EXPECT_TRUE(Active("MainMenu"));
}

TEST_F(MenuStartup, WritesTheCoinsBeforeTheFirstFrameAndAgainEveryFrame) {
  t.store->SetInt(keys::Cash, 1234567);
  StartMenu();
  EXPECT_EQ(t.Get<engine::Text>("MainMenuCash").text, "1234567");
  EXPECT_EQ(t.Get<engine::Text>("TruckGerageCash").text, "1234567");
  // Nothing tells the menu about the new amount, so the changed texts one frame later show that
  // the coins are read afresh.
  t.store->SetInt(keys::Cash, 1235567);  // a rewarded video paid
  t.Frames(1);
  EXPECT_EQ(t.Get<engine::Text>("MainMenuCash").text, "1235567");
  EXPECT_EQ(t.Get<engine::Text>("TruckGerageCash").text, "1235567");
}

TEST_F(MenuStartup, CoinTextsThatTheSceneDoesNotSetAreSkipped) {
  t.store->SetInt(keys::Cash, 50);
  StartMenu([](json& scene) {
    auto& manager = menu_testing::Entry(scene, "MenuManager")["components"][0];
    // Covers two ways of leaving a text unset: the field is missing for one and null for the
    // other.
    manager.erase("MainMenuCash");
    manager["TruckGerageCash"] = nullptr;
  });
  t.Frames(2);
  EXPECT_TRUE(t.logLines().empty()) << t.logLines().front();
  EXPECT_EQ(t.Get<engine::Text>("MainMenuCash").text, "");
  EXPECT_TRUE(Active("MainMenu"));
}

TEST_F(MenuStartup, TheFirstStartEverSelectsTheTouchButtons) {
  auto& controls = engine::MobileControls::Of(*t.world);
  // Starting from another scheme makes the change visible. It also counts as a selection, so the
  // total of 2 below is this call plus the one made by the menu.
  controls.SetMobileControlScheme(2);
  LoadMenu();
  // Before the first frame the key still reads 0; the first start is handled, and the key set to
  // 1, in the frame that follows.
  EXPECT_EQ(Key(keys::firsttime), 0);
  t.Frames(1);
  EXPECT_EQ(controls.scheme(), engine::ControlScheme::TouchButtons);
  EXPECT_EQ(controls.selections(), 2);
  EXPECT_EQ(Key(keys::firsttime), 1);
}

TEST_F(MenuStartup, LaterStartsLeaveTheControlSchemeAlone) {
  t.store->SetInt(keys::firsttime, 1);
  auto& controls = engine::MobileControls::Of(*t.world);
  // Tilt is neither the first-start choice nor reselected, so a count that stays at 1 after five
  // frames shows the menu made no selection of its own.
  controls.SetMobileControlScheme(1);
  StartMenu();
  t.Frames(5);
  EXPECT_EQ(controls.scheme(), engine::ControlScheme::Tilt);
  EXPECT_EQ(controls.selections(), 1);
}

}  // namespace
