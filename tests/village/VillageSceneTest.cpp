// The shipped village scene: both modes' level lists are complete, and the
// autopilot drives every level from the briefing to the completion panel with
// each of the three trucks, unlocks and coins as a first completion pays them.

#include <gtest/gtest.h>

#include <iostream>

#include <ostream>
#include <string>

#include "support/GuideWatch.h"
#include "objectives/PlayArea.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/engine/AudioSource.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/Waypoint.h"
#include "platform/vehicle/TruckController.h"
#include "progress/ProgressKeys.h"
#include "session/GameManager_CT.h"
#include "support/ShippedScenes.h"
#include "support/TestWorld.h"

using game::GameManager_CT;
using testing_support::ShippedBuildList;
using testing_support::TestWorld;
namespace keys = game::keys;

namespace {

// Build index handed to LoadNow; the leaving tests compare the menu's index below with the scene
// that is active afterwards.
constexpr int kVillageScene = 5;
constexpr int kMenuScene = 1;

// The shipped village stopped at its briefing, where the time scale is still 0.001. A test that
// needs the level running calls PressOk first; one that only reads texts or positions need not.
struct Village {
  TestWorld t{ShippedBuildList()};

  // The store is filled before the scene loads, because the manager picks its level from these
  // keys. Mode 1 uses the Bus keys and mode 2 the Anim keys: Village(2, 3, 1) writes 3 to both
  // CurrentLvlAnim and UnlockAnim. Levels count from 0, trucks from 1.
  Village(int mode, int level, int bus) {
    t.store->SetInt(keys::Mode, mode);
    t.store->SetInt(mode == 1 ? keys::CurrentLvlBus : keys::CurrentLvlAnim, level);
    t.store->SetInt(keys::Bus, bus);
    // The level about to be played is the furthest unlocked one.
    t.store->SetInt(mode == 1 ? keys::UnlockBus : keys::UnlockAnim, level);
    // A constructor cannot use ASSERT_TRUE, which returns from its function, so a failed load is
    // recorded here and the constructor runs on.
    EXPECT_TRUE(t.world->scenes().LoadNow(kVillageScene));
    t.Frames(1);
  }
  GameManager_CT& manager() { return *t.world->FindAll<GameManager_CT>().at(0); }
  // Takes the panel as a pointer to member, so one helper serves Complete and Fail alike. It asks
  // activeInHierarchy, so a panel that is switched on under an inactive parent does not count as
  // shown.
  bool Shown(const GameManager_CT& m, engine::Ref<engine::GameObject> GameManager_CT::*panel) {
    return (m.*panel)->activeInHierarchy();
  }
  // Clicks the button on screen bound to `method`, as a player would.
  bool Tap(const std::string& method) {
    // Several panels may bind a button to the same method, as Home is reached both after
    // completion and while paused. CanBePressed passes over those the player could not use now,
    // and the first usable one decides the result.
    for (auto* button : t.world->FindAll<engine::Button>())
      for (auto& binding : button->onClick.list)
        if (binding.Calls(method) && button->CanBePressed()) return button->Click();
    return false;
  }
  void PressOk() { EXPECT_TRUE(Tap("OnOKbtnClick")) << "no OK button on screen"; }
  // Drives with an autopilot until a panel ends the level; false on timeout.
  // `watch` looks on after every frame.
  bool Drive(double seconds, const std::function<void()>& watch = {}) {
    // Each call adds another Pilot to the scene, so a test calls Drive once; pilotStatus reads the
    // first one found.
    t.world->activeScene().CreateObject("Pilot").AddComponent<engine::Autopilot>();
    GameManager_CT& m = manager();
    // Simulated seconds at 60 frames each: 240 s is at most 14400 frames. The watcher runs before
    // the panels are checked, so it also sees the frame that ends the level. True covers Fail as
    // well as Complete, and the caller has to tell them apart.
    for (int i = 0; i < int(seconds * 60); ++i) {
      t.Frames(1);
      if (watch) watch();
      if (Shown(m, &GameManager_CT::Complete) || Shown(m, &GameManager_CT::Fail)) return true;
    }
    return false;
  }
  // The mode chooses the list and `level` indexes it from 0, with no range check.
  engine::GameObject& Level(int mode, int level) {
    return *(mode == 1 ? manager().Levels : manager().LevelsAnim)[size_t(level)];
  }
  // Picks the area by its parent object, so an area belonging to another level is never returned.
  // The throw ends the test at once instead of handing back a null reference.
  game::PlayArea& Area(int mode, int level) {
    for (auto* area : t.world->FindAll<game::PlayArea>())
      if (area->gameObject().parent() == &Level(mode, level)) return *area;
    throw std::runtime_error("no play area in the level");
  }
  // Needs a pilot in the scene, so it is called only after Drive; at(0) has nothing to return
  // before that.
  std::string pilotStatus() { return t.world->FindAll<engine::Autopilot>().at(0)->status(); }
};

TEST(VillageScene, EachModeHasFiveLevelsAndTheManagerStartsTheChosenOne) {
  Village v(2, 3, 1);
  GameManager_CT& m = v.manager();
  ASSERT_EQ(m.Levels.size(), 5u);
  ASSERT_EQ(m.LevelsAnim.size(), 5u);
  // Index 3 is the fourth animal level. It alone may be active, and the cargo list stays wholly
  // off because the mode is 2.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(m.LevelsAnim[i]->activeSelf(), i == 3) << i;
  for (auto& level : m.Levels) EXPECT_FALSE(level->activeSelf());
  EXPECT_TRUE(m.Objective->activeSelf());
  // The briefing slows the game to a thousandth instead of stopping it; PressOk brings the scale
  // to 1.
  EXPECT_FLOAT_EQ(v.t.world->time().timeScale(), 0.001f);
  EXPECT_TRUE(v.t.Object("Truck1").activeSelf()) << "the start placer put the chosen truck out";
  EXPECT_FALSE(v.t.Object("Truck2").activeSelf());
}

// The accelerator is the gas pedal of the driving controls: it drives the truck
// and revs the engine sound.
TEST(VillageScene, TheGasPedalIsTheAcceleratorOfTheEngineSound) {
  Village v(1, 0, 1);
  v.PressOk();
  auto& pedal = v.t.Get<engine::Button>("Canvas/DrivingControls/Gas");
  // Held by reference, so the checks further down read the pitch as it is after the frames have
  // run.
  float& pitch = v.t.Get<engine::AudioSource>("EngineSound").pitch;
  // Press without Release keeps the pedal down. Both the manager's fuel flag and the driving
  // controls must follow it at once, before a frame has passed.
  ASSERT_TRUE(pedal.Press());
  EXPECT_TRUE(v.t.flags().gameManager.fuel);
  EXPECT_TRUE(engine::MobileControls::Of(*v.t.world).held(engine::DrivingButton::Gas));
  // Half a second at 60 frames per second, by which time the pitch must have reached 1.3. The same
  // span after the release must bring it down to 1.05 or lower.
  v.t.Frames(30);
  EXPECT_NEAR(pitch, 1.3f, 1e-3);
  ASSERT_TRUE(pedal.Release());
  EXPECT_FALSE(v.t.flags().gameManager.fuel);
  v.t.Frames(30);
  EXPECT_LE(pitch, 1.05f);
}

// Each point has its own fade screen, whose indicator makes its one choice when
// the fade first shows: loading at the pickup, unloading at the drop.
TEST(VillageScene, TheFadeScreensSayLoadingAtThePickupAndUnloadingAtTheDrop) {
  Village v(2, 0, 3);
  v.PressOk();
  v.t.world->activeScene().CreateObject("Pilot").AddComponent<engine::Autopilot>();
  const std::string pickup = "AnimLevel0/PickupGroup/Fade", drop = "AnimLevel0/DropGroup/Fade";
  // Steps until the object is visible, for at most 7200 frames (120 s). It reports the state after
  // the extra frame, so a timeout comes back as false and the ASSERT stops the test.
  auto until = [&](const std::string& object) {
    for (int i = 0; i < 60 * 120 && !v.t.Object(object).activeInHierarchy(); ++i) v.t.Frames(1);
    v.t.Frames(1);  // the indicator decides before the fade's first frame
    return v.t.Object(object).activeInHierarchy();
  };
  ASSERT_TRUE(until(pickup));
  EXPECT_TRUE(v.t.Object(pickup + "/LoadingCaption").activeSelf());
  EXPECT_FALSE(v.t.Object(pickup + "/UnloadingCaption").activeSelf());
  // The same pilot drives on from the pickup, so this wait has to come second. Each fade is read
  // while it is still on screen.
  ASSERT_TRUE(until(drop));
  EXPECT_TRUE(v.t.Object(drop + "/UnloadingCaption").activeSelf());
  EXPECT_FALSE(v.t.Object(drop + "/LoadingCaption").activeSelf());
}

// Level counts from 0 and bus from 1. The stream operator lets gtest print a failing case in words
// instead of raw bytes.
struct LevelCase {
  int mode;
  int level;
  int bus;
  friend std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
    return os << "mode " << c.mode << " level " << c.level << " truck " << c.bus;
  }
};

class EveryLevel : public ::testing::TestWithParam<LevelCase> {};

// One whole delivery per case, from OK to the completion panel, followed by checks on the reward,
// the checkpoints, the guide and the truck driven at the end.
TEST_P(EveryLevel, TheAutopilotDeliversTheGoodsAndTheFirstCompletionUnlocksTheNextLevel) {
  const LevelCase c = GetParam();
  Village v(c.mode, c.level, c.bus);
  // A balance other than zero shows that the reward is added to what is there: 100 + 2500 = 2600
  // at the end.
  v.t.store->SetInt(keys::Cash, 100);
  v.PressOk();
  ASSERT_FLOAT_EQ(v.t.world->time().timeScale(), 1.0f);
  testing_support::GuideWatch guide(*v.t.world);
  // Start of the timing printed after the drive. Frames divided by 6 are tenths of a second at 60
  // frames per second, and adding 0.5 rounds them: 3725 frames give 621 tenths, printed as 62.1 s.
  int64_t before = v.t.world->time().frameCount();
  // A failed level also passes this line, since Drive returns true for either panel. The check for
  // Complete further down tells the two apart.
  ASSERT_TRUE(v.Drive(240, [&] { guide(); })) << "no outcome: " << v.pilotStatus();
  // The drive's time, from the briefing's OK (bench/README.md keeps the table).
  std::cout << "autopilot: " << (c.mode == 1 ? "cargo village" : "animal transport") << " level " << c.level + 1
            << " with truck " << c.bus << " in " << int((v.t.world->time().frameCount() - before) / 6.0 + 0.5) / 10.0
            << " s\n";
  EXPECT_TRUE(guide.faults.empty()) << testing::PrintToString(guide.faults);
  EXPECT_EQ(v.Area(c.mode, c.level).resets(), 0) << "the route stays inside the level's edge";
  GameManager_CT& m = v.manager();
  ASSERT_TRUE(v.Shown(m, &GameManager_CT::Complete)) << "failed: " << v.pilotStatus();
  EXPECT_FALSE(v.Shown(m, &GameManager_CT::Fail));
  // The constructor set the unlock key to this level, so completing it must raise the key by
  // exactly one: level 0 leaves 1, level 4 leaves 5.
  EXPECT_EQ(v.t.store->GetInt(c.mode == 1 ? keys::UnlockBus : keys::UnlockAnim), c.level + 1);
  EXPECT_EQ(v.t.store->GetInt(keys::Cash), 2600);
  // Completion slows time to 0.0001, ten times further than the briefing or a fail does.
  EXPECT_FLOAT_EQ(v.t.world->time().timeScale(), 0.0001f);
  EXPECT_TRUE(v.t.vehicleFlags().followCamera.cameradrop) << "the unloading view holds after completion";

  // The delivery went the whole way: every checkpoint passed, and in the levels
  // with a hitch the cargo truck took the chosen truck's place.
  engine::GameObject& level = *(c.mode == 1 ? m.Levels : m.LevelsAnim)[size_t(c.level)];
  engine::GameObject* checkpoints = nullptr;
  for (engine::GameObject* child : level.children())
    if (child->name() == "Checkpoints") checkpoints = child;
  ASSERT_NE(checkpoints, nullptr);
  int count = checkpoints->childCount();
  // The count must be reached and not passed. With three checkpoints, 3 is logged and 4 is not,
  // which shows that the drop point is not counted as a checkpoint.
  EXPECT_TRUE(v.t.world->log().Contains("Counter VAlue is : " + std::to_string(count)));
  EXPECT_FALSE(v.t.world->log().Contains("Counter VAlue is : " + std::to_string(count + 1)));
  for (engine::GameObject* cp : checkpoints->children()) EXPECT_FALSE(cp->activeSelf()) << cp->name();
  // The level's own HitchGroup decides what is expected below: an extra stop for the guide and a
  // different truck at the end.
  bool hitched = false;
  for (engine::GameObject* child : level.children()) hitched |= child->name() == "HitchGroup";
  // The guide showed the way to the pickup, through each checkpoint, to the
  // hitch where there is one, and to the drop.
  std::vector<std::string> way{"PickupPoint"};
  // The children's order in the scene is taken as the order of the course. Three checkpoints
  // without a hitch make five stops in all, and with a hitch six; the guide must match them in
  // sequence, without repeats.
  for (engine::GameObject* cp : checkpoints->children()) way.push_back(cp->name());
  if (hitched) way.push_back("HitchPoint");
  way.push_back("DropPoint");
  EXPECT_EQ(guide.pointedAt, way);
  // Looked up after the drive, because the hitch swaps the truck and the one chosen at the start
  // is then no longer the player's.
  engine::TruckController* truck = engine::PlayerTruck(*v.t.world);
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->gameObject().name(), hitched ? (c.mode == 1 ? "CargoTruck" : "LivestockTruck")
                                                : "Truck" + std::to_string(c.bus));
}

// 2 modes, 5 levels and 3 trucks give 30 cases.
std::vector<LevelCase> AllLevels() {
  std::vector<LevelCase> cases;
  for (int mode : {1, 2})
    for (int level = 0; level < 5; ++level)
      for (int bus : {1, 2, 3}) cases.push_back({mode, level, bus});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Village, EveryLevel, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) {
                           // Test names keep the level counted from 0, while the timing line
                           // printed by the test counts from 1: Mode2Level3Truck1 prints as level
                           // 4.
                           const LevelCase& c = info.param;
                           return "Mode" + std::to_string(c.mode) + "Level" + std::to_string(c.level) + "Truck" +
                                  std::to_string(c.bus);
                         });

// --- the edge -------------------------------------------------------------------------

// Every level's play area holds its start, route and goals, 10 m in at least.
TEST(VillageEdge, EveryLevelsAreaHoldsTheWholeCourse) {
  for (int mode : {1, 2})
    for (int level = 0; level < 5; ++level) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
      // A fresh village for each level, since the level is chosen when the scene loads. OK is not
      // pressed: only positions are read.
      Village v(mode, level, 1);
      game::PlayArea& area = v.Area(mode, level);
      auto inside = [&](engine::Vec3 at) { return area.Contains(at, 10); };
      // Asserted because the next line dereferences it. A missing start ends the whole test,
      // including the levels still to come.
      ASSERT_TRUE(area.start);
      EXPECT_TRUE(inside(area.start->transform().position()));
      for (auto* route : v.t.world->FindAll<engine::Route>()) {
        // Routes of other levels are skipped; their points have no reason to lie in this area.
        if (route->gameObject().parent() != &v.Level(mode, level)) continue;
        for (auto* point : route->Waypoints())
          EXPECT_TRUE(inside(point->transform().position())) << point->gameObject().path();
      }
      game::LevelGoals goals;
      goals.Collect(*v.t.world, &v.Level(mode, level));
      // Keeps the loop below from passing on an empty or nearly empty list.
      EXPECT_GE(goals.goals().size(), 3u);
      for (const auto& goal : goals.goals()) EXPECT_TRUE(inside(game::LevelGoals::PointOf(goal))) << goal.object->path();
    }
}

// Off the course after loading: back at the pickup, with the goods, and the
// delivery goes on.
TEST(VillageEdge, ATruckThatLeavesAfterThePickupIsPutBackThereAndDeliversAllTheSame) {
  Village v(1, 0, 1);
  v.PressOk();
  game::PlayArea& area = v.Area(1, 0);
  engine::GameObject& pickup = v.t.Object("VillageLevel0/PickupGroup/PickupPoint");
  v.t.world->activeScene().CreateObject("Pilot").AddComponent<engine::Autopilot>();
  // The pickup group switching off is the sign that loading is over. The limit is 3600 frames, or
  // 60 s.
  for (int i = 0; i < 60 * 60 && v.t.Object("VillageLevel0/PickupGroup").activeSelf(); ++i) v.t.Frames(1);
  ASSERT_FALSE(v.t.Object("VillageLevel0/PickupGroup").activeSelf()) << "the goods were loaded";
  v.t.Frames(30);
  engine::GameObject& truck = v.t.Object("Truck1");
  // The offset is in the area's own space, so it clears the side edge by 15 however the area is
  // placed or turned. With a width of 400 the truck would land at local x 215.
  truck.transform().SetPosition(area.transform().TransformPoint({area.size.x / 2 + 15, 0, 0}));
  v.t.Frames(2);
  EXPECT_EQ(area.resets(), 1);
  // The pickup point's group is inactive by now, but its transform still gives the place where the
  // truck must stand.
  EXPECT_LT((truck.transform().position() - pickup.transform().position()).Length(), 0.5f);
  EXPECT_TRUE(v.t.Object("Truck1/Crates").activeSelf()) << "the goods stay on the truck";
  EXPECT_EQ(v.t.Get<engine::Text>("EdgeNoticeText").text, game::PlayArea::kBackAtGoal);
  GameManager_CT& m = v.manager();
  // The pilot made above carries on from the new place, with up to 12000 frames (200 s) to finish.
  // Only completion ends the wait early.
  for (int i = 0; i < 60 * 200 && !v.Shown(m, &GameManager_CT::Complete); ++i) v.t.Frames(1);
  EXPECT_TRUE(v.Shown(m, &GameManager_CT::Complete));
  EXPECT_FALSE(v.Shown(m, &GameManager_CT::Fail));
}

// --- what the player is told ----------------------------------------------------------

struct BriefingCase {
  int mode;
  int level;
  // Compared as a whole, against the HUD and the pause panel. Its level number is one more than
  // `level`.
  const char* caption;
  const char* load;      // what the briefing and the HUD say is carried
  const char* notLoad;   // what they must not say
  // Checked both ways: the texts must mention the hitch when this is true and must not when it is
  // false.
  bool hitch;
};

class Briefing : public ::testing::TestWithParam<BriefingCase> {};

// The briefing and the HUD name the mode and the level and speak of what this
// mode carries: animals in animal transport, crates in the cargo village.
TEST_P(Briefing, SpeaksOfTheModesLoadAndNamesTheLevel) {
  const BriefingCase c = GetParam();
  Village v(c.mode, c.level, 1);
  auto text = [&](const std::string& path) { return v.t.Get<engine::Text>(path).text.get(); };
  std::string briefing;
  // The spaces keep the end of one line and the start of the next from joining into a word that
  // the searches would find.
  for (const char* line : {"ObjectiveLine1", "ObjectiveLine2", "ObjectiveLine3"})
    briefing += text("Canvas/ObjectivePanel/ObjectiveCard/" + std::string(line)) + " ";
  std::string hud = text("Canvas/HUD/ObjectiveLine");
  for (const std::string& said : {briefing, hud}) {
    EXPECT_NE(said.find(c.load), std::string::npos) << said;
    EXPECT_EQ(said.find(c.notLoad), std::string::npos) << said;
    // Neither mode may fall back on the general word; each has to name its own load.
    EXPECT_EQ(said.find("goods"), std::string::npos) << said;
    EXPECT_EQ(said.find("hitch") != std::string::npos, c.hitch) << said;
  }
  EXPECT_EQ(text("Canvas/HUD/ModeCaption"), c.caption);
  v.PressOk();
  // Pausing comes after OK, as in play, and the pause panel must repeat the caption of the HUD.
  v.manager().Pausebtn();
  EXPECT_EQ(text("Canvas/PausePanel/PauseCard/PauseSubtitle"), c.caption);
}

// One level without a hitch and one with it for each mode. The escaped bytes are the middle dot in
// UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Village, Briefing,
    ::testing::Values(BriefingCase{1, 0, "CARGO VILLAGE  \xC2\xB7  LEVEL 1", "crates", "animals", false},
                      BriefingCase{1, 2, "CARGO VILLAGE  \xC2\xB7  LEVEL 3", "crates", "animals", true},
                      BriefingCase{2, 0, "ANIMAL TRANSPORT  \xC2\xB7  LEVEL 1", "animals", "crates", false},
                      BriefingCase{2, 3, "ANIMAL TRANSPORT  \xC2\xB7  LEVEL 4", "animals", "crates", true}),
    [](const auto& info) {
      return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level);
    });

// The completion panel shows the coins a delivery paid, and none for a level
// delivered before (which pays nothing).
TEST(CompletionPanel, ShowsTheCoinsAFirstDeliveryPaidAndNoneForAReplay) {
  for (bool replay : {false, true}) {
    SCOPED_TRACE(replay ? "replay" : "first delivery");
    Village v(1, 1, 1);
    // The constructor left the key at 1, equal to the level, which makes the completion a first
    // one. At 3 the level lies behind the furthest unlocked, so nothing is paid.
    if (replay) v.t.store->SetInt(keys::UnlockBus, 3);
    v.PressOk();
    v.t.Frames(1);
    // Completes the level directly, without a drive; the frame after it lets the panel settle
    // before its texts are read.
    v.manager().LevelComplete();
    v.t.Frames(1);
    EXPECT_EQ(v.t.Get<engine::Text>("Canvas/CompletePanel/CompleteCard/CompleteSubtitle").text,
              "CARGO VILLAGE  \xC2\xB7  LEVEL 2");
    EXPECT_EQ(v.t.Object("Canvas/CompletePanel/CompleteCard/Reward").activeSelf(), !replay);
    // The amount is read only where the reward is shown; on a replay it stays hidden.
    if (!replay) {
      EXPECT_EQ(v.t.Get<engine::Text>("Canvas/CompletePanel/CompleteCard/Reward/RewardText").text, "+2500");
    }
  }
}

// --- hazards ---------------------------------------------------------------------

class Hazard : public ::testing::TestWithParam<const char*> {};

TEST_P(Hazard, TheTruckEnteringItFailsTheLevel) {
  Village v(1, 0, 2);
  v.PressOk();
  // Reports the contact to the hazard by hand, without moving the truck. No frame follows, so the
  // panel, the time scale and the music must all have changed within this call.
  v.t.world->SendTriggerEnter(v.t.Object(GetParam()), v.t.Get<engine::BoxCollider>("Truck2"));
  GameManager_CT& m = v.manager();
  EXPECT_TRUE(v.Shown(m, &GameManager_CT::Fail));
  EXPECT_FLOAT_EQ(v.t.world->time().timeScale(), 0.001f);
  // Both tracks are checked, so the result does not depend on which one was playing.
  EXPECT_FALSE(v.t.Object("GameplaySound1").activeSelf());
  EXPECT_FALSE(v.t.Object("GameplaySound2").activeSelf());
}

// Without a name function gtest numbers the cases from 0 in this order, so 2 is RiverSouth.
INSTANTIATE_TEST_SUITE_P(Village, Hazard,
                         ::testing::Values("Pond1", "Pond2", "RiverSouth", "RiverNorth", "MarshWest", "MarshEast"));

// Unlike the cases above, no trigger is sent by hand: the moving truck has to meet the pond's
// volume through the physics.
TEST(Hazards, DrivingIntoThePondFailsTheLevel) {
  Village v(1, 0, 1);
  v.PressOk();
  engine::GameObject& truck = v.t.Object("Truck1");
  truck.transform().SetPosition({40, 0, 126});
  truck.transform().SetRotation(engine::Quat::Yaw(0));
  v.t.Frames(1);
  v.t.Get<engine::Rigidbody>("Truck1").SetVelocity({0, 0, 10});
  GameManager_CT& m = v.manager();
  // Two seconds at most. At a steady 10 along z the truck would go from 126 to about 146 in that
  // time.
  for (int i = 0; i < 120 && !v.Shown(m, &GameManager_CT::Fail); ++i) v.t.Frames(1);
  EXPECT_TRUE(v.Shown(m, &GameManager_CT::Fail));
  EXPECT_FALSE(v.Shown(m, &GameManager_CT::Complete));
}

// --- leaving ----------------------------------------------------------------------

struct LeaveCase {
  // Name of the manager method that the button is bound to; it also decides the flag expected at
  // the end.
  const char* method;
  bool afterCompletion;
};

class LeavingTheScene : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheScene, NextAndHomeReachTheMenuAtTimeScale1) {
  const LeaveCase c = GetParam();
  Village v(1, 0, 1);
  v.PressOk();
  if (c.afterCompletion)
    v.manager().LevelComplete();
  else
    v.manager().Pausebtn();
  // Tap presses a button only if it is usable on the panel just opened, so this also proves that
  // the panel offers it.
  ASSERT_TRUE(v.Tap(c.method)) << "no " << c.method << " button on screen";
  // The menu is checked after one frame, which gives the scene change time to happen.
  v.t.Frames(1);
  EXPECT_EQ(v.t.world->scenes().activeBuildIndex(), kMenuScene);
  // Completion had lowered the scale to 0.0001; left like that, the menu would all but stand
  // still.
  EXPECT_FLOAT_EQ(v.t.world->time().timeScale(), 1.0f);
  // Set by Next and left clear by Home, so the menu side can tell which way the player came.
  EXPECT_EQ(v.t.flags().gameManager.Nextbtnclick, std::string(c.method) == "Next");
}

// Home is tried from both panels, Next only after completion.
INSTANTIATE_TEST_SUITE_P(Buttons, LeavingTheScene,
                         ::testing::Values(LeaveCase{"Next", true}, LeaveCase{"Home", true}, LeaveCase{"Home", false}),
                         [](const auto& info) {
                           return std::string(info.param.method) + (info.param.afterCompletion ? "AfterCompletion"
                                                                                               : "WhilePaused");
                         });

}  // namespace
