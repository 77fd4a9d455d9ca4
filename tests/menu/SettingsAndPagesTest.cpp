// The sound switch (stored, applied every frame, the master volume with it),
// the click that plays only when "Sound" is exactly 1, the driving control
// schemes, the settings panel, the web pages and the rewarded-video button.

#include <gtest/gtest.h>

#include <functional>

#include "MenuTesting.h"
#include "platform/vehicle/MobileControls.h"
#include "progress/ProgressKeys.h"

using menu_testing::MenuTest;
using menu_testing::Tap;
using nlohmann::json;
namespace keys = game::keys;

namespace {

using Settings = MenuTest;

// Counts the writes of one key.
void CountWrites(engine::ProgressStore& store, std::string_view key, int& counter) {
  // The listener stays in the store and holds `counter` by reference, so the counter must outlive
  // every write that follows. Callers register it after StartMenu, which keeps writes made while
  // the menu starts out of the count.
  store.AddWriteListener([key, &counter](std::string_view written, int32_t) {
    if (written == key) ++counter;
  });
}

// The first call takes the key from 1 to 0. The second finds 0 and must not write again, which is
// why the count is 1 and not 2.
TEST_F(Settings, SoundOffTwiceLeavesItOffAndWritesOnce) {
  t.store->SetInt(keys::Sound, 1);
  StartMenu();
  int writes = 0;
  CountWrites(*t.store, keys::Sound, writes);
  menu().SoundOff();
  menu().SoundOff();
  EXPECT_EQ(Key(keys::Sound), 0);
  EXPECT_EQ(writes, 1);
}

// SoundOff only turns a stored 1 into 0. A 2 is neither on nor off to it and has to survive the
// call.
TEST_F(Settings, SoundOffLeavesAValueOtherThanOneAlone) {
  t.store->SetInt(keys::Sound, 2);
  StartMenu();
  menu().SoundOff();
  EXPECT_EQ(Key(keys::Sound), 2);
}

class SoundAlreadyOn : public MenuTest, public ::testing::WithParamInterface<int> {};

// SoundOn leaves a nonzero value as it is, so 2 is not normalised to 1. Counting writes as well as
// reading the key catches a handler that stores the same value again.
TEST_P(SoundAlreadyOn, SoundOnWritesNothing) {
  t.store->SetInt(keys::Sound, GetParam());
  StartMenu();
  int writes = 0;
  CountWrites(*t.store, keys::Sound, writes);
  menu().SoundOn();
  EXPECT_EQ(Key(keys::Sound), GetParam());
  EXPECT_EQ(writes, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, SoundAlreadyOn, ::testing::Values(1, 2));

TEST_F(Settings, SoundOnTurnsItOnWhenOff) {
  t.store->SetInt(keys::Sound, 0);
  StartMenu();
  menu().SoundOn();
  EXPECT_EQ(Key(keys::Sound), 1);
}

TEST_F(Settings, TheSwitchTakesEffectOnTheNextFrameForMusicVolumeAndClicks) {
  t.store->SetInt(keys::Sound, 1);
  StartMenu();
  Tap(*t.world, "OnSettingbtnClick");
  auto& music = t.Get<engine::AudioSource>("Music");
  // The button only changes the stored key. The music source and the master volume still have
  // their old state until a frame runs, as the two checks before the frame show.
  Tap(*t.world, "SoundOff");
  EXPECT_TRUE(music.enabled());
  EXPECT_FLOAT_EQ(t.world->masterVolume(), 1.0f);
  t.Frames(1);
  EXPECT_FALSE(music.enabled());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_FLOAT_EQ(t.world->masterVolume(), 0.0f);
  // Taken while the sound is off, so the Back tap that follows must leave the count where it is.
  int clicks = Clicks();
  Tap(*t.world, "OnBackfromSetting");
  EXPECT_EQ(Clicks(), clicks);
  // This tap is still silent and SoundOn never clicks. The single extra click expected at the end
  // therefore comes from the last Back tap alone.
  Tap(*t.world, "OnSettingbtnClick");
  Tap(*t.world, "SoundOn");
  t.Frames(1);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(t.world->masterVolume(), 1.0f);
  Tap(*t.world, "OnBackfromSetting");
  EXPECT_EQ(Clicks(), clicks + 1);
}

// Music and volume treat any value but 0 as on, while the click asks for exactly 1. A stored 2
// separates the two rules: the volume is 1 and the music plays, yet Play makes no click.
TEST_F(Settings, ASoundValueOtherThanZeroOrOnePlaysMusicButNoClicks) {
  t.store->SetInt(keys::Sound, 2);
  StartMenu();
  EXPECT_TRUE(t.Get<engine::AudioSource>("Music").isPlaying());
  EXPECT_FLOAT_EQ(t.world->masterVolume(), 1.0f);
  Tap(*t.world, "OnPlaybtnclick");
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(Settings, ThePanelOpensFromAndReturnsToTheMainPanel) {
  StartMenu();
  Tap(*t.world, "OnSettingbtnClick");
  EXPECT_FALSE(Active("MainMenu"));
  EXPECT_TRUE(Active("Settint"));
  Tap(*t.world, "OnBackfromSetting");
  EXPECT_TRUE(Active("MainMenu"));
  EXPECT_FALSE(Active("Settint"));
}

class ControlSchemes : public MenuTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(ControlSchemes, AreHandedToTheVehiclePackageWithoutAClick) {
  t.store->SetInt(keys::Sound, 1);
  t.store->SetInt(keys::firsttime, 1);
  StartMenu();
  Tap(*t.world, "OnSettingbtnClick");
  int clicks = Clicks();
  auto& controls = engine::MobileControls::Of(*t.world);
  // Scheme 3 is none of the expected results 0, 1 and 2. Without it, a button that did nothing
  // could still pass whenever its scheme was already selected.
  controls.SetMobileControlScheme(3);
  Tap(*t.world, GetParam().first);
  EXPECT_EQ(static_cast<int>(controls.scheme()), GetParam().second);
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_FALSE(t.store->HasKey("ControlScheme")) << "the game does not store the scheme";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ControlSchemes,
                         ::testing::Values(std::pair{"Buttonbtnclick", 0}, std::pair{"Tiltbtnclick", 1},
                                           std::pair{"steeringbtnclick", 2}),
                         [](const auto& info) { return std::string(info.param.first); });

// Every handler and whether it plays the click.
struct Handler {
  const char* name;
  // The std::function hides whether a handler takes a level number, so both kinds fit in one
  // table.
  std::function<void(game::MainMenu_Manager&)> call;
  bool clicks;
};

// The table is kept by hand: a new menu handler is covered by the click test only once it has a
// row here. The name is also part of the test name, so it must be unique and hold only letters,
// digits and underscores.
std::vector<Handler> AllHandlers() {
  using M = game::MainMenu_Manager;
  auto plain = [](const char* name, void (M::*m)(), bool clicks) {
    return Handler{name, [m](M& menu) { (menu.*m)(); }, clicks};
  };
  // Level handlers all get level 3 and are all expected to click, so their rows need no flag.
  auto level = [](const char* name, void (M::*m)(int)) { return Handler{name, [m](M& menu) { (menu.*m)(3); }, true}; };
  return {plain("OnPlaybtnclick", &M::OnPlaybtnclick, true),
          plain("OnSettingbtnClick", &M::OnSettingbtnClick, true),
          plain("OnBackfromSetting", &M::OnBackfromSetting, true),
          plain("OnRateUs", &M::OnRateUs, true),
          plain("OnMoreGames", &M::OnMoreGames, true),
          plain("OnPrivacyPolicy", &M::OnPrivacyPolicy, true),
          plain("Get_Coins_By_Rewarded", &M::Get_Coins_By_Rewarded, false),
          plain("Mode1_TruckVillege", &M::Mode1_TruckVillege, true),
          plain("Mode2_TruckVillegeAnim", &M::Mode2_TruckVillegeAnim, true),
          plain("Mode3_TruckParking", &M::Mode3_TruckParking, true),
          plain("Mode4_TruckParking", &M::Mode4_TruckParking, true),
          plain("Mode5_TruckDriving", &M::Mode5_TruckDriving, true),
          plain("OnBackfromMode", &M::OnBackfromMode, true),
          plain("OnBackfromTruckSelection", &M::OnBackfromTruckSelection, true),
          plain("OnRightBtnClick", &M::OnRightBtnClick, true),
          plain("OnLeftBtnClick", &M::OnLeftBtnClick, true),
          plain("OnbuyBtnClick", &M::OnbuyBtnClick, true),
          plain("OnSelectTruck", &M::OnSelectTruck, true),
          plain("OnBackFromTruckLevelSelection1", &M::OnBackFromTruckLevelSelection1, true),
          level("TruckLvlparking", &M::TruckLvlparking),
          level("Transport_Lvlparking", &M::Transport_Lvlparking),
          level("TruckLvlSelection3", &M::TruckLvlSelection3),
          level("VillageLvlSelection", &M::VillageLvlSelection),
          plain("OnBackFromVillageLevelSelection", &M::OnBackFromVillageLevelSelection, true),
          plain("SoundOn", &M::SoundOn, false),
          plain("SoundOff", &M::SoundOff, false),
          plain("Buttonbtnclick", &M::Buttonbtnclick, false),
          plain("Tiltbtnclick", &M::Tiltbtnclick, false),
          plain("steeringbtnclick", &M::steeringbtnclick, false)};
}

class Clicks : public MenuTest, public ::testing::WithParamInterface<std::tuple<Handler, int>> {};

TEST_P(Clicks, PlayWhenTheSoundIsExactlyOne) {
  auto [handler, sound] = GetParam();
  t.store->SetInt(keys::Sound, sound);
  t.store->SetInt(keys::Mode, 1);
  StartMenu();
  // The handler is called on the manager itself, so it runs whether or not its panel is open. Tap
  // would need an active button.
  handler.call(menu());
  // The whole condition decides between 1 and 0: OnRateUs expects one click at Sound 1 and none at
  // 2, SoundOn none at any value. The MenuTest:: prefix is needed because this fixture is itself
  // called Clicks, which hides the inherited counter.
  EXPECT_EQ(MenuTest::Clicks(), handler.clicks && sound == 1 ? 1 : 0);
}

// Combine runs every handler with every sound value, so the 29 rows give 87 tests.
INSTANTIATE_TEST_SUITE_P(Handlers, Clicks, ::testing::Combine(::testing::ValuesIn(AllHandlers()), ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                           // The sound value in the suffix keeps names unique, as in
                           // OnRateUs_Sound1, since each handler appears three times.
                           return std::string(std::get<0>(info.param).name) + "_Sound" +
                                  std::to_string(std::get<1>(info.param));
                         });

// --- web pages and the rewarded video ---------------------------------------

struct Page {
  const char* method;
  bool online;
  const char* opens;  // nullptr: nothing
};

class Pages : public MenuTest, public ::testing::WithParamInterface<Page> {};

TEST_P(Pages, OpenTheirAddressAndClickEitherWay) {
  t.store->SetInt(keys::Sound, 1);
  t.network->Set(GetParam().online);
  StartMenu();
  Tap(*t.world, GetParam().method);
  std::vector<std::string> expected;
  // With no address the expected list stays empty, so the comparison also fails when a page opens
  // that should not.
  if (GetParam().opens) expected.push_back(GetParam().opens);
  EXPECT_EQ(t.urls->opened(), expected);
  // The click belongs to the press and not to the page, so it is expected offline too.
  EXPECT_EQ(MenuTest::Clicks(), 1);
}

// Being offline stops the rating and more-games pages, but the privacy policy is opened either
// way.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Pages,
    ::testing::Values(Page{"OnRateUs", true, "https://store.test/apps/details?id=com.test.trucks"},
                      Page{"OnRateUs", false, nullptr},
                      Page{"OnMoreGames", true, "https://store.test/apps/dev?id=42"},
                      Page{"OnMoreGames", false, nullptr},
                      Page{"OnPrivacyPolicy", true, "https://www.test/privacy"},
                      Page{"OnPrivacyPolicy", false, "https://www.test/privacy"}),
    [](const auto& info) { return std::string(info.param.method) + (info.param.online ? "_Online" : "_Offline"); });

TEST_F(Settings, AnAddressThatIsNotAWebPageIsRefusedAndLogged) {
  StartMenu([](json& scene) {
    // The edit relies on the manager being the first component of its object in the fixture.
    auto& manager = menu_testing::Entry(scene, "MenuManager")["components"][0];
    manager["rateUsAddress"] = "file:///etc/passwd";
    manager["privacyPolicyAddress"] = "";
  });
  Tap(*t.world, "OnRateUs");
  Tap(*t.world, "OnPrivacyPolicy");
  EXPECT_TRUE(t.urls->opened().empty());
  // The log lines prove that the address check refused the page, since an offline connection could
  // also leave the opened list empty. The address is logged in quotes, so an empty one still shows
  // as a pair of quotes.
  EXPECT_TRUE(t.world->log().Contains("Page not opened, not an http or https address: \"file:///etc/passwd\""));
  EXPECT_TRUE(t.world->log().Contains("Page not opened, not an http or https address: \"\""));
}

TEST_F(Settings, FreeCoinsAsksTheAdFacadeForARewardedVideoWhenThereIsOne) {
  // The fixture's ad object starts inactive, so this edit is what makes a facade available. The
  // next test leaves it alone to get the opposite case.
  StartMenu([](json& scene) { menu_testing::Entry(scene, "Ads")["active"] = true; });
  Tap(*t.world, "Get_Coins_By_Rewarded");
  EXPECT_TRUE(t.world->log().Contains("Show Rewarded Ads..."));
}

TEST_F(Settings, FreeCoinsWithoutAnAdFacadeDoesNothing) {
  t.store->SetInt(keys::Sound, 1);
  StartMenu();
  Tap(*t.world, "Get_Coins_By_Rewarded");
  // Without a facade the press is silent in both senses: nothing is logged, and no click plays
  // although the sound is on.
  EXPECT_TRUE(t.logLines().empty());
  EXPECT_EQ(MenuTest::Clicks(), 0);
}

}  // namespace
