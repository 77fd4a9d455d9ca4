// The shipped splash and menu scenes: the splash leads to the menu, the panels
// start as the menu expects, every level list is complete, and a player can
// walk from the main panel through the garage and a level list of every mode
// to the load of that mode's gameplay scene.

#include <gtest/gtest.h>

#include "MenuTesting.h"
#include "menu/Arcadelevelcolor.h"
#include "menu/DriveLevel.h"
#include "menu/TruckLoading_CT.h"
#include "menu/Transportlevelcolor.h"
#include "progress/ProgressKeys.h"
#include "progress/SessionFlags.h"

using menu_testing::CanTap;
using menu_testing::ShippedBuildList;
using menu_testing::Tap;
using testing_support::TestWorld;
namespace keys = game::keys;

namespace {

// Runs against the scenes of the shipped build list rather than the JSON fixture, so these tests
// also fail when a scene's wiring no longer matches the menu code.
class ShippedMenu : public ::testing::Test {
 protected:
  ShippedMenu() : t(ShippedBuildList()) {}
  // A failed ASSERT only leaves this helper and the calling test goes on, so later failures in a
  // test may just follow from a menu that did not load. Keys and session flags have to be set
  // before the call, because the first frame already runs here.
  void OpenMenu() {
    ASSERT_TRUE(t.world->scenes().LoadNow(1));
    t.Frames(1);
  }
  // at(0) throws when no manager is in the scene, so a missing menu ends the test instead of
  // reading past the end of an empty list.
  game::MainMenu_Manager& menu() { return *t.world->FindAll<game::MainMenu_Manager>().at(0); }
  int Key(std::string_view key) { return t.store->GetInt(key); }
  // Runs frames until the scene changes (at most `seconds`); the new build index.
  int UntilSceneChanges(double seconds = 10) {
    // Counts at 60 frames a second, so the default 10 seconds is at most 600 frames. On a timeout
    // the old index is returned, which fails a caller that expects another scene.
    int from = t.world->scenes().activeBuildIndex();
    for (int i = 0; i < int(seconds * 60) && t.world->scenes().activeBuildIndex() == from; ++i) t.Frames(1);
    return t.world->scenes().activeBuildIndex();
  }
  bool IsDescendant(engine::GameObject& child, engine::GameObject& ancestor) {
    // The walk starts at the parent, so an object does not count as its own descendant.
    for (engine::GameObject* o = child.parent(); o; o = o->parent())
      if (o == &ancestor) return true;
    return false;
  }

  TestWorld t;
};

TEST_F(ShippedMenu, TheSplashTurnsTheSoundOnAndLeadsToTheMenuInAboutTwoSeconds) {
  // Starts from off so that the 1 read later can only have been written by the splash.
  t.store->SetInt(keys::Sound, 0);
  ASSERT_TRUE(t.world->Boot());
  t.Seconds(1.9);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 0);
  EXPECT_EQ(Key(keys::Sound), 1);
  // The splash is still there after 1.9 seconds and gets one more second to leave, so the change
  // must fall between 1.9 and 2.9 seconds.
  EXPECT_EQ(UntilSceneChanges(1), 1);
  EXPECT_FALSE(t.world->FindAll<game::MainMenu_Manager>().empty());
}

TEST_F(ShippedMenu, OnlyTheMainPanelIsOpenWhenTheMenuLoads) {
  t.store->SetInt(keys::Sound, 1);
  OpenMenu();
  auto& m = menu();
  EXPECT_TRUE(m.MainMenu->activeSelf());
  for (auto* panel : {&m.Settint, &m.ModeSelection, &m.TruckSelection, &m.Gerage, &m.LvlSelection_parking,
                      &m.LvlSelection_Transport, &m.TruckLevelSelection3, &m.LvlSelection_Village,
                      &m.LvlSelection_VillageAnim, &m.LoadindTruck, &m.LoadingVillage, &m.Buybtn, &m.Price1,
                      &m.Price2, &m.Truck1, &m.Truck2, &m.Truck3, &m.Park_Truck1, &m.Park_Truck2, &m.Park_Truck3})
    EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name();
  EXPECT_TRUE(m.MainMenuSound->isPlaying());
  EXPECT_EQ(m.MainMenuCash->text, "0");
}

// Pointers to members let one test body read a different list panel and marker vector of the
// manager for each mode.
struct TenLevelList {
  const char* method;
  engine::Ref<engine::GameObject> game::MainMenu_Manager::*list;
  std::vector<engine::Ref<engine::GameObject>> game::MainMenu_Manager::*markers;
};

class ShippedLevelList : public ShippedMenu, public ::testing::WithParamInterface<TenLevelList> {};

TEST_P(ShippedLevelList, HasTenLevelButtonsWithMarkersOverButtonsOneToNineThatCatchTouches) {
  OpenMenu();
  auto& m = menu();
  engine::GameObject& list = *(m.*GetParam().list);
  // Switched on directly, without the walk through the modes and the garage, because only the
  // content of the list matters here.
  list.SetActive(true);
  const auto& markers = m.*GetParam().markers;
  // Ten levels need nine markers: the first level is open from the start and has none. The loops
  // below index up to 8, so a wrong size must stop the test here.
  ASSERT_EQ(markers.size(), 9u);
  std::vector<engine::Button*> buttons(10, nullptr);
  for (engine::Button* b : t.world->FindAll<engine::Button>())
    for (const auto& binding : b->onClick.list)
      if (binding.Calls(GetParam().method)) {
        // Both ASSERTs guard the index: a binding without an int argument, or with one outside 0
        // to 9, must not reach the array.
        ASSERT_EQ(binding.arg.kind, engine::ArgKind::Int);
        ASSERT_TRUE(binding.arg.intValue >= 0 && binding.arg.intValue < 10) << binding.arg.intValue;
        // A slot that is already filled means two buttons start the same level.
        EXPECT_EQ(buttons[binding.arg.intValue], nullptr) << "two buttons for level " << binding.arg.intValue;
        buttons[binding.arg.intValue] = b;
      }
  for (int level = 0; level < 10; ++level) {
    // A slot still null is a level that no button starts.
    ASSERT_NE(buttons[level], nullptr) << level;
    EXPECT_TRUE(IsDescendant(buttons[level]->gameObject(), list));
  }
  // Marker k lies over the button of level k + 1, so marker 0 covers level 1 and marker 8 covers
  // level 9.
  for (int k = 0; k < 9; ++k) {
    ASSERT_TRUE(markers[k]) << k;
    EXPECT_TRUE(IsDescendant(*markers[k], buttons[k + 1]->gameObject())) << "marker " << k << " covers level " << k + 1;
    auto* image = markers[k]->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->blocksTouches);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ShippedLevelList,
    ::testing::Values(
        TenLevelList{"TruckLvlparking", &game::MainMenu_Manager::LvlSelection_parking,
                     &game::MainMenu_Manager::ParkingLvls},
        TenLevelList{"Transport_Lvlparking", &game::MainMenu_Manager::LvlSelection_Transport,
                     &game::MainMenu_Manager::TrailerLvls},
        TenLevelList{"TruckLvlSelection3", &game::MainMenu_Manager::TruckLevelSelection3,
                     &game::MainMenu_Manager::DrivingLvls}),
    [](const auto& info) { return std::string(info.param.method); });

TEST_F(ShippedMenu, EachLevelListCarriesItsMarkerScriptWithNineMarkers) {
  OpenMenu();
  auto& m = menu();
  // The lists are opened before the search, so that each marker script is in an active object when
  // it is looked up.
  for (auto* list : {&m.LvlSelection_parking, &m.LvlSelection_Transport, &m.TruckLevelSelection3}) (*list)->SetActive(true);
  auto parking = t.world->FindAll<game::Arcadelevelcolor>();
  auto trailer = t.world->FindAll<game::Transportlevelcolor>();
  auto driving = t.world->FindAll<game::DriveLevel>();
  ASSERT_EQ(parking.size(), 1u);
  ASSERT_EQ(trailer.size(), 1u);
  ASSERT_EQ(driving.size(), 1u);
  EXPECT_TRUE(IsDescendant(parking[0]->gameObject(), *m.LvlSelection_parking));
  EXPECT_TRUE(IsDescendant(trailer[0]->gameObject(), *m.LvlSelection_Transport));
  EXPECT_TRUE(IsDescendant(driving[0]->gameObject(), *m.TruckLevelSelection3));
  // The three scripts are different types, so each is cast to the shared base to go through one
  // loop.
  for (game::LockMarkerScript* script : {static_cast<game::LockMarkerScript*>(parking[0]),
                                         static_cast<game::LockMarkerScript*>(trailer[0]),
                                         static_cast<game::LockMarkerScript*>(driving[0])}) {
    ASSERT_EQ(script->GreencolorArcadeMode.size(), 9u);
    for (const auto& marker : script->GreencolorArcadeMode) EXPECT_TRUE(marker);
  }
}

TEST_F(ShippedMenu, CompletedLevelsUncoverTheNextButtonInTheShippedLists) {
  // A completed level n uncovers marker n, which lies over level n + 1. Parking level 3 frees the
  // button of level 4, and driving level 0 frees that of level 1.
  t.store->SetInt(keys::Arcade_lvl3, 1);
  t.store->SetInt(keys::Drive_lvl0, 1);
  OpenMenu();
  auto& m = menu();
  m.LvlSelection_parking->SetActive(true);
  m.TruckLevelSelection3->SetActive(true);
  t.Frames(1);
  EXPECT_FALSE(m.ParkingLvls[3]->activeSelf());
  // The manager and the marker script each hold their own list of markers, so both are checked for
  // the same level.
  EXPECT_FALSE(t.world->FindAll<game::Arcadelevelcolor>()[0]->GreencolorArcadeMode[3]->activeSelf());
  EXPECT_FALSE(m.DrivingLvls[0]->activeSelf());
  // Marker 4 stays because level 4 is not completed. The transport marker 3 stays because a
  // parking key must not open anything in another mode.
  EXPECT_TRUE(m.ParkingLvls[4]->activeSelf());
  EXPECT_TRUE(m.TrailerLvls[3]->activeSelf());
}

TEST_F(ShippedMenu, VillageListsHaveFiveLevelsWithLabelsLockedFromTheUnlockCounts) {
  // Only the second village mode gets an unlock count. With 1 stored, its levels 0 and 1 are open;
  // the first mode has no count, so only its level 0 is.
  t.store->SetInt(keys::UnlockAnim, 1);
  OpenMenu();
  auto& m = menu();
  ASSERT_GE(m.LevelsTruck.size(), 5u);
  ASSERT_GE(m.LevelTruck2.size(), 5u);
  ASSERT_EQ(m.Leveltext.size(), m.LevelsTruck.size());
  ASSERT_EQ(m.Leveltext2.size(), m.LevelTruck2.size());
  for (size_t i = 0; i < m.LevelTruck2.size(); ++i) {
    EXPECT_TRUE(IsDescendant(m.LevelsTruck[i]->gameObject(), *m.LvlSelection_Village));
    EXPECT_TRUE(IsDescendant(m.LevelTruck2[i]->gameObject(), *m.LvlSelection_VillageAnim));
    EXPECT_TRUE(m.LevelTruck2[i]->onClick.list.at(0).Calls("VillageLvlSelection"));
    // The button's argument must equal its index, otherwise the lock would be applied to one level
    // and the press would start another.
    EXPECT_EQ(m.LevelTruck2[i]->onClick.list.at(0).arg.intValue, int(i));
    EXPECT_EQ(m.LevelsTruck[i]->interactable, i == 0);
    EXPECT_EQ(m.LevelTruck2[i]->interactable, i <= 1);
    EXPECT_EQ(m.Leveltext2[i]->activeSelf(), i <= 1);
  }
}

// Play, a mode, the garage (browse, buy truck 2, select), level 4 of the mode's
// list, the loading panel, the gameplay scene.
struct Walk {
  int mode;
  const char* modeButton;
  const char* levelMethod;
  std::string_view levelKey;
  int scene;
};

class WalkToGameplay : public ShippedMenu, public ::testing::WithParamInterface<Walk> {};

TEST_P(WalkToGameplay, ReachesTheLoadOfTheModesSceneWithTheKeysWritten) {
  const Walk& w = GetParam();
  // Truck 2 costs 2000, so 2500 is enough to buy it and leaves the 500 checked below.
  t.store->SetInt(keys::Cash, 2500);
  OpenMenu();
  ASSERT_TRUE(Tap(*t.world, "OnPlaybtnclick"));
  ASSERT_TRUE(Tap(*t.world, w.modeButton));
  ASSERT_TRUE(Tap(*t.world, "OnRightBtnClick"));
  ASSERT_TRUE(Tap(*t.world, "OnbuyBtnClick"));
  // The garage's cash label is read after a frame has run, not straight after the purchase.
  t.Frames(1);
  EXPECT_EQ(menu().TruckGerageCash->text, "500");
  EXPECT_FALSE(CanTap(*t.world, "OnbuyBtnClick"));
  ASSERT_TRUE(Tap(*t.world, "OnSelectTruck"));
  // No earlier level is marked completed, yet the press counts: Tap goes by the button being
  // active and interactable, not by a marker over it.
  ASSERT_TRUE(Tap(*t.world, w.levelMethod, 4));
  EXPECT_TRUE(menu().LoadindTruck->activeSelf());
  EXPECT_EQ(Key(keys::Mode), w.mode);
  EXPECT_EQ(Key(keys::Bus), 2);
  // These modes record a bought truck under a Park_ key. The village walk below uses the separate
  // Bus2 key for the same truck number.
  EXPECT_EQ(Key(keys::Park_Bus2), 1);
  EXPECT_EQ(Key(keys::Cash), 500);
  EXPECT_EQ(Key(w.levelKey), 4);
  EXPECT_EQ(UntilSceneChanges(), w.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WalkToGameplay,
    ::testing::Values(Walk{3, "Mode3_TruckParking", "TruckLvlparking", keys::CurrentLvl_Park, 2},
                      Walk{4, "Mode4_TruckParking", "Transport_Lvlparking", keys::CurrentLvl_Trans, 3},
                      Walk{5, "Mode5_TruckDriving", "TruckLvlSelection3", keys::CurrentLvl_Drive, 4}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

struct VillageWalk {
  int mode;
  const char* modeButton;
  std::string_view unlockKey;
  std::string_view levelKey;
};

class WalkToTheVillage : public ShippedMenu, public ::testing::WithParamInterface<VillageWalk> {};

TEST_P(WalkToTheVillage, ReachesTheVillageSceneWithTheChosenLevelRecorded) {
  const VillageWalk& w = GetParam();
  // An unlock count of 3 opens levels 0 to 3, so 4 is the first locked one and 3 the last that can
  // be pressed.
  t.store->SetInt(w.unlockKey, 3);
  t.store->SetInt(keys::Bus2, 1);  // owned, so it can be chosen
  OpenMenu();
  // Results of Tap may be ignored in these walks, since Tap itself fails the test when it finds no
  // single matching button.
  Tap(*t.world, "OnPlaybtnclick");
  Tap(*t.world, w.modeButton);
  Tap(*t.world, "OnRightBtnClick");
  Tap(*t.world, "OnSelectTruck");
  EXPECT_EQ(Key(keys::Bus), 2);
  EXPECT_FALSE(CanTap(*t.world, "VillageLvlSelection", 4)) << "locked";
  ASSERT_TRUE(Tap(*t.world, "VillageLvlSelection", 3));
  EXPECT_EQ(Key(w.levelKey), 3);
  EXPECT_TRUE(menu().LoadingVillage->activeSelf());
  EXPECT_EQ(UntilSceneChanges(), 5);
}

TEST_P(WalkToTheVillage, NextFromTheVillageReturnsToTheLevelList) {
  const VillageWalk& w = GetParam();
  // The mode and its Next flag are set before the menu opens, so that it starts on the level list
  // instead of the main panel. Each village mode has a flag of its own.
  t.store->SetInt(keys::Mode, w.mode);
  t.store->SetInt(w.unlockKey, 1);
  (w.mode == 1 ? t.flags().gameManager.Nextbtnclick : t.flags().gameManager.NextbtnclickAnim) = true;
  OpenMenu();
  EXPECT_FALSE(menu().MainMenu->activeSelf());
  ASSERT_TRUE(Tap(*t.world, "VillageLvlSelection", 1));
  EXPECT_EQ(Key(w.levelKey), 1);
  EXPECT_EQ(UntilSceneChanges(), 5);
}

TEST_P(WalkToTheVillage, BackFromTheVillageListReturnsToTheModes) {
  OpenMenu();
  Tap(*t.world, "OnPlaybtnclick");
  Tap(*t.world, GetParam().modeButton);
  Tap(*t.world, "OnSelectTruck");
  ASSERT_TRUE(Tap(*t.world, "OnBackFromVillageLevelSelection"));
  // This press can only work if the mode panel is open again, so it proves where Back led. It also
  // replaces the village mode stored earlier.
  ASSERT_TRUE(Tap(*t.world, "Mode3_TruckParking"));
  EXPECT_EQ(Key(keys::Mode), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WalkToTheVillage,
    ::testing::Values(VillageWalk{1, "Mode1_TruckVillege", keys::UnlockBus, keys::CurrentLvlBus},
                      VillageWalk{2, "Mode2_TruckVillegeAnim", keys::UnlockAnim, keys::CurrentLvlAnim}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(ShippedMenu, EveryPanelCanBeOpenedAndLeft) {
  OpenMenu();
  auto& m = menu();
  Tap(*t.world, "OnSettingbtnClick");
  EXPECT_TRUE(m.Settint->activeSelf());
  for (const char* button : {"SoundOff", "SoundOn", "Tiltbtnclick", "steeringbtnclick", "Buttonbtnclick"})
    EXPECT_TRUE(Tap(*t.world, button));
  Tap(*t.world, "OnBackfromSetting");
  for (const char* button : {"OnRateUs", "OnMoreGames", "OnPrivacyPolicy", "Get_Coins_By_Rewarded"})
    EXPECT_TRUE(Tap(*t.world, button));
  // Three of the four buttons open a page; the rewarded-video button opens none.
  EXPECT_EQ(t.urls->opened().size(), 3u);
  for (const auto& url : t.urls->opened()) EXPECT_TRUE(url.starts_with("https://")) << url;
  Tap(*t.world, "OnPlaybtnclick");
  Tap(*t.world, "OnBackfromMode");
  EXPECT_TRUE(m.MainMenu->activeSelf());
  Tap(*t.world, "OnPlaybtnclick");
  Tap(*t.world, "Mode3_TruckParking");
  Tap(*t.world, "OnBackfromTruckSelection");
  Tap(*t.world, "Mode4_TruckParking");
  Tap(*t.world, "OnSelectTruck");
  Tap(*t.world, "OnBackFromTruckLevelSelection1");
  EXPECT_TRUE(m.ModeSelection->activeSelf());
  // The streamed front() is evaluated only when the check fails, so it is never called on an empty
  // list.
  EXPECT_TRUE(t.logLines().empty()) << t.logLines().front();
}

TEST_F(ShippedMenu, TheLoadingPanelsRunTheirBarsForAboutTwoSeconds) {
  OpenMenu();
  auto& m = menu();
  for (auto* panel : {&m.LoadindTruck, &m.LoadingVillage}) {
    auto* loading = (*panel)->GetComponent<game::TruckLoading_CT>();
    ASSERT_NE(loading, nullptr);
    EXPECT_LT(loading->currentamount, 40.0f);
    EXPECT_GT(loading->speed, 0.0f);
    // The bar runs from its start amount to 40, so the time is the remaining distance over the
    // speed: from 0 at speed 20 it is 2 seconds. Half a second either way is accepted.
    EXPECT_NEAR((40.0f - loading->currentamount) / loading->speed, 2.0f, 0.5f);
  }
  // Three modes with different scenes share this panel, so its target is not fixed in the scene
  // and stays -1 until a level is chosen. The village panel has one destination and carries it
  // from the start.
  EXPECT_EQ(m.LoadindTruck->GetComponent<game::TruckLoading_CT>()->targetScene, -1);
  EXPECT_EQ(m.LoadingVillage->GetComponent<game::TruckLoading_CT>()->targetScene,
            t.world->scenes().buildList().IndexOf("village"));
}

}  // namespace
