// The level lists: village buttons locked from the unlock counts (labels of
// locked mode 2 buttons hidden), lock markers hidden for completed levels
// (marks tested for exactly 1, none for level 9), the three marker scripts,
// and the level buttons that record the level and open a loading panel.

#include <gtest/gtest.h>

#include "MenuTesting.h"
#include "progress/ProgressKeys.h"

using menu_testing::CanTap;
using menu_testing::MenuTest;
using menu_testing::Tap;
using nlohmann::json;
using testing_support::TestWorld;
namespace keys = game::keys;

namespace {

// The fixture's buttons run from index 0 to 5, so a stored count of 5 already opens the last one
// and 40 lies past the end of the list.
constexpr int kVillageButtons = 6;  // in the fixture

using LevelLists = MenuTest;

// Reads the button's own interactable flag and nothing of its parents, so the lock tests can call
// it without opening a level list first.
bool Enabled(TestWorld& t, const std::string& button) { return t.Get<engine::Button>(button).interactable; }

// The values stored for the two village modes. Each is the index of the last open button, not a
// number of buttons: 0 opens button 0 alone and -1 opens none.
struct Unlocks {
  int bus, anim;
};

class VillageLocks : public MenuTest, public ::testing::WithParamInterface<Unlocks> {};

// The counts are stored before StartMenu, so what is checked is the state that the start-up
// leaves. With Unlocks{3, 2}, VillageLevel0 to 3 are enabled and 4 and 5 are not, while AnimLevel0
// to 2 are enabled and AnimLabel3 to 5 are hidden along with their locked buttons.
TEST_P(VillageLocks, EnableTheButtonsUpToTheUnlockCountAndHideLockedMode2Labels) {
  t.store->SetInt(keys::UnlockBus, GetParam().bus);
  t.store->SetInt(keys::UnlockAnim, GetParam().anim);
  StartMenu();
  for (int i = 0; i < kVillageButtons; ++i) {
    std::string n = std::to_string(i);
    EXPECT_EQ(Enabled(t, "VillageLevel" + n), i <= GetParam().bus) << i;
    EXPECT_TRUE(Active("VillageLabel" + n)) << "mode 1 labels always show";
    EXPECT_EQ(Enabled(t, "AnimLevel" + n), i <= GetParam().anim) << i;
    EXPECT_EQ(Active("AnimLabel" + n), i <= GetParam().anim) << i;
  }
}

// The pairs {3, 2} and {5, 1} differ within themselves, so swapping the two keys would fail. {40,
// 40} must open everything without running off the lists, and {-1, -1} must lock even button 0.
INSTANTIATE_TEST_SUITE_P(Counts, VillageLocks,
                         ::testing::Values(Unlocks{0, 0}, Unlocks{3, 2}, Unlocks{5, 1}, Unlocks{40, 40},
                                           Unlocks{-1, -1}),
                         [](const auto& info) {
                           // A test name may hold letters, digits and underscores but no minus
                           // sign, so -1 is spelled out: the last pair becomes
                           // "Busminus1_Animminus1".
                           auto name = [](int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
                           return "Bus" + name(info.param.bus) + "_Anim" + name(info.param.anim);
                         });

// The start-up sets a button's flag both ways but can only hide a label, never show one. Code that
// switched AnimLabel1 on for an unlocked level would fail here.
TEST_F(LevelLists, AnUnlockedButtonIsEnabledWhateverTheSceneSaysButAHiddenLabelStaysHidden) {
  t.store->SetInt(keys::UnlockAnim, 1);
  StartMenu([](json& scene) {
    // The edit relies on the Button being the first component of both entries. UnlockBus stays
    // unset, and index 0 is still expected to be open.
    for (const char* b : {"VillageLevel0", "AnimLevel1"}) menu_testing::Entry(scene, b)["components"][0]["interactable"] = false;
    menu_testing::Entry(scene, "AnimLabel1")["active"] = false;
  });
  EXPECT_TRUE(Enabled(t, "VillageLevel0"));
  EXPECT_TRUE(Enabled(t, "AnimLevel1"));
  EXPECT_FALSE(Active("AnimLabel1"));
}

// The position in a list is the level index, so a null entry must hold its place: VillageLevel1 is
// still level 1 behind the null. Leveltext2 covers both ways a label can be missing, null at index
// 2 and no entry at all at index 3.
TEST_F(LevelLists, UnsetVillageEntriesAndMissingLabelsAreSkipped) {
  StartMenu([](json& scene) {
    auto& manager = menu_testing::Entry(scene, "MenuManager")["components"][0];
    manager["LevelsTruck"] = {nullptr, "VillageLevel1", "VillageLevel2"};
    manager["LevelTruck2"] = {"AnimLevel0", nullptr, "AnimLevel2", "AnimLevel3"};
    manager["Leveltext2"] = {"AnimLabel0", "AnimLabel1", nullptr};
  });
  // The streamed message is evaluated only when the check fails, which means there is at least one
  // line, so front() is not reached on an empty log.
  EXPECT_TRUE(t.logLines().empty()) << t.logLines().front();
  EXPECT_FALSE(Enabled(t, "VillageLevel1"));
  // Level 2 has a null label here; its button must be locked all the same.
  EXPECT_FALSE(Enabled(t, "AnimLevel2"));
  EXPECT_FALSE(Enabled(t, "AnimLevel3"));
  EXPECT_FALSE(Active("AnimLabel1"));
  EXPECT_TRUE(Active("AnimLabel3")) << "beyond the label list";
  EXPECT_TRUE(Enabled(t, "AnimLevel1")) << "not in the list: left as the scene has it";
  EXPECT_TRUE(Active("MainMenu")) << "the start-up went on";
}

// Ties one mode's completion keys to the markers they control. The marks pointer leads to a table
// indexed by level, and the prefix plus an index from 0 to 8 gives the name of a marker object.
struct MarkerFamily {
  const char* name;
  const keys::LevelMarks* marks;
  const char* prefix;
};

// Serves twice: as the source of the test parameters and as the list that each case walks, so a
// mark of one mode is also checked against the markers of the other two.
const MarkerFamily kFamilies[] = {{"Parking", &keys::ArcadeMarks, "ParkLock"},
                                  {"Trailer", &keys::TransMarks, "TrailerLock"},
                                  {"Driving", &keys::DriveMarks, "DriveLock"}};

// Which of markers 0 to 8 show.
std::vector<bool> MarkersShown(TestWorld& t, const std::string& prefix) {
  std::vector<bool> shown;
  // activeSelf ignores the parents, so the markers can be read while the level list that holds
  // them is closed.
  for (int k = 0; k < 9; ++k) shown.push_back(t.Object(prefix + std::to_string(k)).activeSelf());
  return shown;
}
// Builds the expected result for nine markers. A negative index hides none; any other must be 0 to
// 8, because it goes into the vector unchecked.
std::vector<bool> AllBut(int hidden) {
  std::vector<bool> shown(9, true);
  if (hidden >= 0) shown[hidden] = false;
  return shown;
}

// A mark value at a level, and the marker it hides (-1: none).
struct Mark {
  // The level may be 0 to 9, one more than there are markers, which is why level 9 has to be
  // paired with -1 in the field below.
  int level;
  int value;
  int hides;
};

class MenuMarkers : public MenuTest, public ::testing::WithParamInterface<std::tuple<MarkerFamily, Mark>> {};

TEST_P(MenuMarkers, HideTheMarkerOfACompletedLevelOnly) {
  auto [family, mark] = GetParam();
  t.store->SetInt((*family.marks)[mark.level], mark.value);
  StartMenu();
  // The prefixes are compared as pointers, not as text. That works because the parameter is a copy
  // of an entry of kFamilies and keeps its pointer. For Parking with Mark{4, 1, 4}, ParkLock is
  // expected to lack marker 4, while TrailerLock and DriveLock show all nine.
  for (const MarkerFamily& other : kFamilies)
    EXPECT_EQ(MarkersShown(t, other.prefix), AllBut(other.prefix == family.prefix ? mark.hides : -1)) << other.name;
}

// Three families times seven marks give 21 cases. The marks take the first, a middle and the last
// marker, level 9 without a marker, and the values 2, -1 and 0, which must not count as completed.
INSTANTIATE_TEST_SUITE_P(Marks, MenuMarkers,
                         ::testing::Combine(::testing::ValuesIn(kFamilies),
                                            ::testing::Values(Mark{4, 1, 4}, Mark{0, 1, 0}, Mark{8, 1, 8},
                                                              Mark{9, 1, -1}, Mark{4, 2, -1}, Mark{4, -1, -1},
                                                              Mark{4, 0, -1})),
                         [](const auto& info) {
                           // The sign becomes a word to keep the name valid: Mark{4, -1, -1} in
                           // the first family gives "Parking_Level4_ValueMinus1".
                           const Mark& m = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_Level" + std::to_string(m.level) +
                                  "_Value" + (m.value < 0 ? "Minus" : "") + std::to_string(std::abs(m.value));
                         });

TEST_F(LevelLists, EveryCompletedLevelHidesItsMarkerAndTheButtonsStayClickable) {
  for (int k = 0; k < 10; ++k) t.store->SetInt(keys::ArcadeMarks[k], 1);
  StartMenu();
  EXPECT_EQ(MarkersShown(t, "ParkLock"), std::vector<bool>(9, false));
  // The list is closed after the start-up, so it is opened before asking whether its ten buttons
  // can be tapped. Hiding a marker must not take its button along.
  t.Object("LvlSelection_parking").SetActive(true);
  for (int level = 0; level < 10; ++level) EXPECT_TRUE(CanTap(*t.world, "TruckLvlparking", level)) << level;
}

TEST_F(LevelLists, AMissingMarkerOfACompletedLevelIsReportedAsASceneError) {
  // Level 8 owns the last marker, and erasing entry 8 leaves the list one short, so hiding it has
  // nothing to act on. Unlike a null village button, this is not skipped but logged as an error.
  t.store->SetInt(keys::Arcade_lvl8, 1);
  StartMenu([](json& scene) {
    auto& markers = menu_testing::Entry(scene, "MenuManager")["components"][0]["ParkingLvls"];
    markers.erase(8);
  });
  EXPECT_TRUE(t.world->log().Contains("Error in MainMenu_Manager.Start (object \"MenuManager\"): reference not set"));
}

// The three marker scripts over a set of markers of their own.
struct MarkerScript {
  // The type is both the component name written into the scene text and the name of the test case.
  const char* type;
  const keys::LevelMarks* marks;
};

class MarkerScripts : public ::testing::TestWithParam<MarkerScript> {};

// Builds a scene of nine bare objects, Marker0 to Marker8, and a Script object whose component
// lists them by name. The list field has the same name for all three script types, so only the
// type changes.
std::string MarkerScene(const char* type) {
  std::string objects, list;
  for (int k = 0; k < 9; ++k) {
    // Each marker ends with a comma because the Script object follows the last one. The name list
    // below has nothing after it, so there the comma goes in front of every entry but the first.
    objects += R"({ "name": "Marker)" + std::to_string(k) + R"(" }, )";
    list += std::string(k ? ", " : "") + "\"Marker" + std::to_string(k) + "\"";
  }
  return R"({ "name": "s", "objects": [ )" + objects + R"({ "name": "Script", "components": [ { "type": ")" + type +
         R"(", "GreencolorArcadeMode": [ )" + list + " ] } ] } ] }";
}

TEST_P(MarkerScripts, HideTheirMarkersOfCompletedLevelsBeforeTheirFirstFrame) {
  TestWorld t;
  const keys::LevelMarks& marks = *GetParam().marks;
  t.store->SetInt(marks[2], 1);
  t.store->SetInt(marks[5], 1);
  // A value of 3 must leave marker 6 showing, and the mark of level 9 set next must do no harm
  // although the list ends at index 8.
  t.store->SetInt(marks[6], 3);
  t.store->SetInt(marks[9], 1);
  t.Load(MarkerScene(GetParam().type));
  // No frame has run since Load, so the completed markers 2 and 5 still show; they go during the
  // first frame.
  EXPECT_EQ(MarkersShown(t, "Marker"), AllBut(-1));
  t.Frames(1);
  std::vector<bool> expected = AllBut(2);
  expected[5] = false;
  EXPECT_EQ(MarkersShown(t, "Marker"), expected);
  // The mark of level 2 is still 1, so a script that hid its markers on each frame would take this
  // one away again within the three frames.
  t.Object("Marker2").SetActive(true);
  t.Frames(3);
  EXPECT_TRUE(t.Object("Marker2").activeSelf()) << "the frame step does nothing";
}

INSTANTIATE_TEST_SUITE_P(Scripts, MarkerScripts,
                         ::testing::Values(MarkerScript{"Arcadelevelcolor", &keys::ArcadeMarks},
                                           MarkerScript{"Transportlevelcolor", &keys::TransMarks},
                                           MarkerScript{"DriveLevel", &keys::DriveMarks}),
                         [](const auto& info) { return std::string(info.param.type); });

// Marks are set for the other two modes alone. A script that read the wrong table would hide a
// marker here.
TEST(MarkerScripts, ReadTheirOwnModesMarksOnly) {
  TestWorld t;
  t.store->SetInt(keys::Trans_lvl1, 1);
  t.store->SetInt(keys::Drive_lvl1, 1);
  t.Load(MarkerScene("Arcadelevelcolor"));
  t.Frames(1);
  EXPECT_EQ(MarkersShown(t, "Marker"), AllBut(-1));
}

// --- level buttons ----------------------------------------------------------

struct LevelButton {
  const char* method;
  const char* list;
  std::string_view key;
};

class LevelButtons : public MenuTest, public ::testing::WithParamInterface<LevelButton> {};

TEST_P(LevelButtons, RecordTheLevelCloseTheListAndOpenTheLoadingPanel) {
  t.store->SetInt(keys::Sound, 1);
  StartMenu();
  // Opening the list by hand skips the way through the mode panels and gives the later check that
  // it closed something to prove.
  t.Object(GetParam().list).SetActive(true);
  Tap(*t.world, GetParam().method, 7);
  EXPECT_EQ(Key(GetParam().key), 7);
  EXPECT_FALSE(Active(GetParam().list));
  EXPECT_TRUE(Active("LoadindTruck"));
  EXPECT_FALSE(Active("LoadingVillage"));
  EXPECT_EQ(Clicks(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LevelButtons,
    ::testing::Values(LevelButton{"TruckLvlparking", "LvlSelection_parking", keys::CurrentLvl_Park},
                      LevelButton{"Transport_Lvlparking", "LvlSelection_Transport", keys::CurrentLvl_Trans},
                      LevelButton{"TruckLvlSelection3", "TruckLevelSelection3", keys::CurrentLvl_Drive}),
    [](const auto& info) { return std::string(info.param.method); });

// Only the driving list is opened. The checks on the other two guard against the handler opening
// them.
TEST_F(LevelLists, BackFromALevelListClosesAllThreeAndOpensTheModes) {
  StartMenu();
  t.Object("TruckLevelSelection3").SetActive(true);
  Tap(*t.world, "OnBackFromTruckLevelSelection1");
  for (const char* list : {"LvlSelection_parking", "LvlSelection_Transport", "TruckLevelSelection3"})
    EXPECT_FALSE(Active(list));
  EXPECT_TRUE(Active("ModeSelection"));
}

// The same handler serves both village lists, and the stored mode decides which level key it
// writes. This struct pairs each mode with its list, its button prefix and its two keys.
struct VillageMode {
  int mode;
  const char* list;
  const char* prefix;
  std::string_view unlockKey;
  std::string_view levelKey;
};

class VillageLevels : public MenuTest, public ::testing::WithParamInterface<VillageMode> {};

TEST_P(VillageLevels, AnUnlockedButtonRecordsTheLevelAndLeadsToTheVillageScene) {
  const VillageMode& v = GetParam();
  t.store->SetInt(keys::Mode, v.mode);
  // With a stored 2, button 2 is the last open one and button 3 the first locked one; this test
  // and the next take one side of that limit each.
  t.store->SetInt(v.unlockKey, 2);
  StartMenu();
  t.Object(v.list).SetActive(true);
  Tap(*t.world, "VillageLvlSelection", 2);
  EXPECT_EQ(Key(v.levelKey), 2);
  EXPECT_FALSE(Active(v.list));
  EXPECT_TRUE(Active("LoadingVillage"));
  EXPECT_FALSE(Active("LoadindTruck"));
  // Brackets the scene change: after two seconds the menu, build index 1, is still active, and two
  // frames later the village, index 5, has replaced it.
  t.Seconds(2);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 1) << "the bar runs first";
  t.Frames(2);
  EXPECT_EQ(t.world->scenes().activeBuildIndex(), 5);
}

TEST_P(VillageLevels, ALockedButtonCannotBePressed) {
  const VillageMode& v = GetParam();
  t.store->SetInt(keys::Mode, v.mode);
  t.store->SetInt(v.unlockKey, 2);
  StartMenu();
  t.Object(v.list).SetActive(true);
  EXPECT_FALSE(CanTap(*t.world, "VillageLvlSelection", 3));
  // Clicks the button directly by name, so the refusal comes from the button itself and not from
  // the search for something to tap.
  EXPECT_FALSE(t.Get<engine::Button>(std::string(v.prefix) + "Level3").Click());
  EXPECT_FALSE(t.store->HasKey(v.levelKey));
  EXPECT_TRUE(Active(v.list));
}

TEST_P(VillageLevels, BackReturnsToTheModes) {
  t.store->SetInt(keys::Mode, GetParam().mode);
  StartMenu();
  t.Object(GetParam().list).SetActive(true);
  Tap(*t.world, "OnBackFromVillageLevelSelection");
  EXPECT_FALSE(Active(GetParam().list));
  EXPECT_TRUE(Active("ModeSelection"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, VillageLevels,
    ::testing::Values(VillageMode{1, "LvlSelection_Village", "Village", keys::UnlockBus, keys::CurrentLvlBus},
                      VillageMode{2, "LvlSelection_VillageAnim", "Anim", keys::UnlockAnim, keys::CurrentLvlAnim}),
    [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(LevelLists, AVillageLevelWithAnotherModeChosenOnlyClicks) {
  t.store->SetInt(keys::Sound, 1);
  t.store->SetInt(keys::Mode, 3);
  StartMenu();
  t.Object("LvlSelection_Village").SetActive(true);
  Tap(*t.world, "VillageLvlSelection", 0);
  // Checks that the key is absent rather than its value, since a recorded level 0 could pass for a
  // key that was never written.
  EXPECT_FALSE(t.store->HasKey(keys::CurrentLvlBus));
  EXPECT_FALSE(t.store->HasKey(keys::CurrentLvlAnim));
  EXPECT_TRUE(Active("LvlSelection_Village"));
  EXPECT_FALSE(Active("LoadingVillage"));
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(LevelLists, NextFromTheVillageReturnsToItsLevelListForTheNextLevel) {
  t.flags().gameManager.Nextbtnclick = true;
  t.store->SetInt(keys::Mode, 1);
  // Opens button 1, the level the player goes on to; without it the tap below would meet a locked
  // button.
  t.store->SetInt(keys::UnlockBus, 1);
  StartMenu();
  EXPECT_FALSE(Active("MainMenu"));
  ASSERT_TRUE(Active("LvlSelection_Village"));
  Tap(*t.world, "VillageLvlSelection", 1);
  EXPECT_EQ(Key(keys::CurrentLvlBus), 1);
  EXPECT_TRUE(Active("LoadingVillage"));
}

}  // namespace
