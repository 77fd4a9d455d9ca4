// What the shipped menu tells the player: the settings show the sound state
// and steering scheme chosen, by the same scheme names as every other screen;
// the garage shows where the list of trucks ends and what a truck costs the
// player; every level list shows its completed and its locked levels the same
// way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTesting.h"
#include "platform/engine/Ui.h"
#include "platform/scene/SceneLoader.h"
#include "platform/vehicle/MobileControls.h"
#include "progress/ProgressKeys.h"

using menu_testing::ShippedBuildList;
using menu_testing::Tap;
using testing_support::TestWorld;
namespace keys = game::keys;

namespace {

// Separates the two parts of the status line. The texts are compared whole, so the two spaces on
// each side count.
const std::string kDot = "  \xC2\xB7  ";

// Runs on the shipped scenes instead of the small fixture, so objects are addressed by their full
// path from the Canvas down.
class ShippedMenuScreens : public ::testing::Test {
 protected:
  ShippedMenuScreens() : t(ShippedBuildList()) {}
  // Loads build index 1, the menu, and runs one frame so that the texts and colours are filled in.
  // Stored values a test needs at start-up must be set before this call. A failed assertion here
  // returns from this function only, not from the test that called it.
  void OpenMenu() {
    ASSERT_TRUE(t.world->scenes().LoadNow(1));
    t.Frames(1);
  }
  engine::Color Colour(const std::string& path) { return t.Get<engine::Image>(path).color; }
  std::string Text(const std::string& path) { return t.Get<engine::Text>(path).text; }
  // Counts the parents too: an object on a closed panel is not shown, whatever its own flag says.
  bool Shown(const std::string& path) { return t.Object(path).activeInHierarchy(); }

  TestWorld t;
};

TEST_F(ShippedMenuScreens, TheSettingsShowTheSoundStateAndTheSteeringSchemeChosen) {
  t.store->SetInt(keys::Sound, 1);
  OpenMenu();
  ASSERT_TRUE(Tap(*t.world, "OnSettingbtnClick"));
  t.Frames(1);
  const std::string panel = "Canvas/Settint/";
  // The colour of the chosen sound button becomes the reference for every later check, so the test
  // fixes no colour value but does require sound and steering to be highlighted alike.
  engine::Color lit = Colour(panel + "SoundOnButton");
  EXPECT_NE(lit, Colour(panel + "SoundOffButton"));
  EXPECT_EQ(Colour(panel + "ButtonsControlButton"), lit) << "a first start chooses the buttons";
  EXPECT_NE(Colour(panel + "TiltControlButton"), lit);
  EXPECT_EQ(Text(panel + "SettingsStatus"), "SOUND ON" + kDot + "STEERING: BUTTONS");

  ASSERT_TRUE(Tap(*t.world, "SoundOff"));
  ASSERT_TRUE(Tap(*t.world, "Tiltbtnclick"));
  t.Frames(1);
  EXPECT_EQ(Colour(panel + "SoundOffButton"), lit);
  EXPECT_NE(Colour(panel + "SoundOnButton"), lit);
  EXPECT_EQ(Colour(panel + "TiltControlButton"), lit);
  EXPECT_NE(Colour(panel + "ButtonsControlButton"), lit);
  EXPECT_EQ(Text(panel + "SettingsStatus"), "SOUND OFF" + kDot + "STEERING: TILT");

  // A choice made elsewhere (the village's pause panel) shows here too.
  engine::MobileControls::Of(*t.world).SetMobileControlScheme(2);
  // The wheel was selected on the controls themselves, with no tap in the settings. One frame must
  // be enough for the open panel to pick it up, so it cannot rely on its own buttons to learn of a
  // change.
  t.Frames(1);
  EXPECT_EQ(Colour(panel + "SteeringControlButton"), lit);
  EXPECT_EQ(Text(panel + "SettingsStatus"), "SOUND OFF" + kDot + "STEERING: WHEEL");
}

// Each scheme button of each scene is labelled with the one name of the scheme
// it selects.
TEST(SchemeNames, AreTheSameOnEveryScreen) {
  TestWorld t(ShippedBuildList());
  struct Handler {
    const char* method;
    engine::ControlScheme scheme;
  };
  // Links each click handler to the scheme whose name its button must carry. Buttons are found
  // through the handler they call, not by object name, so moving or renaming one does not drop it
  // from the check.
  const Handler handlers[] = {{"Buttonbtnclick", engine::ControlScheme::TouchButtons},
                              {"Tiltbtnclick", engine::ControlScheme::Tilt},
                              {"steeringbtnclick", engine::ControlScheme::SteeringWheel}};
  // Counts the labels compared. Without the total at the end, a handler renamed in the scenes
  // would match nothing and the test would pass having checked nothing.
  int labelled = 0;
  for (int scene : {1, 5}) {
    engine::SceneLoad loaded = engine::LoadSceneFile(*t.world, t.world->scenes().buildList(), scene);
    ASSERT_TRUE(loaded) << testing::PrintToString(loaded.error());
    for (const auto& object : (*loaded)->objects())
      if (auto* button = object->GetComponent<engine::Button>())
        for (const Handler& h : handlers)
          for (const auto& binding : button->onClick.list)
            if (binding.Calls(h.method)) {
              // Takes the first direct child that has a Text; later children are passed over once
              // one is found. The assertion after the loop must come before the label is read.
              const engine::Text* label = nullptr;
              for (engine::GameObject* child : object->children())
                if (!label) label = child->GetComponent<engine::Text>();
              ASSERT_NE(label, nullptr) << object->path();
              EXPECT_EQ(label->text, engine::SchemeName(h.scheme)) << object->path();
              ++labelled;
            }
  }
  EXPECT_EQ(labelled, 6) << "three scheme buttons in the settings and three on the village's pause panel";
}

TEST_F(ShippedMenuScreens, TheGarageShowsWhereTheListEndsAndWhatATruckCostsThePlayer) {
  t.store->SetInt(keys::Cash, 500);
  OpenMenu();
  ASSERT_TRUE(Tap(*t.world, "OnPlaybtnclick"));
  ASSERT_TRUE(Tap(*t.world, "Mode3_TruckParking"));
  t.Frames(1);
  const std::string garage = "Canvas/TruckSelection/";
  // The alpha of an arrow that leads somewhere, read from the right arrow while truck 1 of 3 is on
  // show. The arrows are measured against it from here on: equal when there is a truck on that
  // side, lower at an end of the list.
  float left = Colour(garage + "RightArrow").a;
  EXPECT_EQ(Text(garage + "GaragePage"), "TRUCK 1 / 3");
  EXPECT_LT(Colour(garage + "LeftArrow").a, left) << "nothing to the left of the first truck";
  EXPECT_FALSE(Shown(garage + "Shortfall"));

  ASSERT_TRUE(Tap(*t.world, "OnRightBtnClick"));
  t.Frames(1);
  EXPECT_EQ(Text(garage + "GaragePage"), "TRUCK 2 / 3");
  EXPECT_EQ(Colour(garage + "LeftArrow").a, left);
  EXPECT_EQ(Colour(garage + "RightArrow").a, left);
  ASSERT_TRUE(Shown(garage + "Shortfall"));
  // With 500 coins, a shortfall of 1500 means a price of 2000; the 4500 shown for the third truck
  // means 5000.
  EXPECT_EQ(Text(garage + "Shortfall/ShortfallText"), "NEED 1500 MORE COINS");

  ASSERT_TRUE(Tap(*t.world, "OnRightBtnClick"));
  t.Frames(1);
  EXPECT_EQ(Text(garage + "GaragePage"), "TRUCK 3 / 3");
  EXPECT_LT(Colour(garage + "RightArrow").a, left) << "the end of the list";
  EXPECT_EQ(Text(garage + "Shortfall/ShortfallText"), "NEED 4500 MORE COINS");

  // Exactly the price of the third truck, so the shortfall is 0: the notice must go and the
  // purchase must succeed at the limit.
  t.store->SetInt(keys::Cash, 5000);  // a rewarded video, say: shown the next frame
  t.Frames(1);
  EXPECT_FALSE(Shown(garage + "Shortfall"));
  ASSERT_TRUE(Tap(*t.world, "OnbuyBtnClick"));
  t.Frames(1);
  EXPECT_EQ(t.store->GetInt(keys::Park_Bus3), 1);
  EXPECT_FALSE(Shown(garage + "Shortfall")) << "an owned truck costs nothing, whatever the coins";
}

TEST_F(ShippedMenuScreens, EveryLevelListMarksItsCompletedLevelsAndLocksTheRestAlike) {
  // Levels 0, 1 and 9 leave a gap, which shows that each tick follows its own mark and not a
  // furthest level.
  t.store->SetInt("Arcade_lvl0", 1);
  t.store->SetInt("Arcade_lvl1", 1);
  t.store->SetInt("Arcade_lvl9", 1);
  t.store->SetInt("Drive_lvl3", 2);  // not a completion mark: only 1 is
  t.store->SetInt(keys::UnlockBus, 2);
  OpenMenu();
  for (const char* list : {"LvlSelection_parking", "TruckLevelSelection3", "LvlSelection_Village",
                           "LvlSelection_VillageAnim"})
    t.Object(std::string("Canvas/") + list).SetActive(true);
  t.Frames(1);
  // Draws a list as one character per level, x for a visible tick and a dot for none. For the
  // parking list and k = 0 it looks up "Canvas/LvlSelection_parking/ParkGrid/ParkLevel0/Tick".
  auto ticks = [&](const std::string& list, const std::string& prefix, int levels) {
    std::string shown;
    for (int k = 0; k < levels; ++k)
      shown += Shown("Canvas/" + list + "/" + prefix + "Grid/" + prefix + "Level" + std::to_string(k) + "/Tick")
                   ? "x"
                   : ".";
    return shown;
  };
  EXPECT_EQ(ticks("LvlSelection_parking", "Park", 10), "xx.......x");
  EXPECT_EQ(Text("Canvas/LvlSelection_parking/ParkProgress"), "COMPLETED: 3 / 10");
  EXPECT_EQ(ticks("TruckLevelSelection3", "Drive", 10), "..........");
  // The village lists have no marks set here; levels below the unlock value count as completed.
  // UnlockBus at 2 ticks levels 0 and 1, while level 2 is open but unticked.
  EXPECT_EQ(ticks("LvlSelection_Village", "Village", 5), "xx...");
  EXPECT_EQ(Text("Canvas/LvlSelection_Village/VillageProgress"), "COMPLETED: 2 / 5");
  EXPECT_EQ(ticks("LvlSelection_VillageAnim", "Anim", 5), ".....");

  // Locked: levels beyond the furthest unlocked one of a village list, and the
  // levels after an uncompleted one of a ten-level list. Each is covered by the
  // same dark cover with the same padlock.
  auto village = [&](int k) { return "Canvas/LvlSelection_Village/VillageGrid/VillageLevel" + std::to_string(k); };
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Shown(village(k) + "/Lock"), k > 2) << k;
  // Lock 2 sits on level 3, because a lock goes away when the level before its own is completed.
  // Levels 0 and 1 are done and level 2 is not, so level 3 is the first one covered.
  const std::string parkingLock = "Canvas/LvlSelection_parking/ParkGrid/ParkLevel3/ParkLock2";
  const std::string parkingPadlock = "Canvas/LvlSelection_parking/ParkGrid/ParkLevel3/ParkBadge2";
  // Both references must be visible before they are compared; matching a hidden cover would say
  // nothing about what the player sees.
  ASSERT_TRUE(Shown(parkingLock));
  ASSERT_TRUE(Shown(parkingPadlock));
  EXPECT_EQ(Colour(village(3) + "/Lock"), Colour(parkingLock));
  EXPECT_EQ(Colour(village(3) + "/Lock/Padlock"), Colour(parkingPadlock));
  EXPECT_EQ(t.Get<engine::Image>(village(3) + "/Lock/Padlock").picture, t.Get<engine::Image>(parkingPadlock).picture);
  EXPECT_EQ(t.Object(village(3) + "/Lock").rect()->anchor, t.Object(parkingLock).rect()->anchor);
}

}  // namespace
