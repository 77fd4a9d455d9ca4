// The village session manager: level choice, briefing, engine pitch, panels,
// unlocks and coins, and the way back to the menu.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "VillageFixture.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleFlags.h"
#include "progress/ProgressKeys.h"

using game::GameManager_CT;
using village_test::ManagerObjects;
using village_test::VillageWorld;
namespace keys = game::keys;

namespace {

// The six objects carry no active entry and so start active. A 1 in the expected strings can
// therefore also mean that the manager left the object alone.
const std::string kLevels = R"(
  { "name": "Lvl0" }, { "name": "Lvl1" }, { "name": "Lvl2" },
  { "name": "Anim0" }, { "name": "Anim1" }, { "name": "Anim2" },)" +
                            ManagerObjects(R"(["Lvl0", "Lvl1", "Lvl2"])", R"(["Anim0", "Anim1", "Anim2"])");

// --- level start ---------------------------------------------------------------

struct LevelChoiceCase {
  // 1 picks from the first list by CurrentLvlBus, 2 from the second by CurrentLvlAnim, and any
  // other value leaves both lists as they are.
  int mode;
  int currentBus;
  int currentAnim;
  const char* activeLevels;  // one letter per level, Lvl0..2 then Anim0..2: 1 active, 0 inactive
  friend std::ostream& operator<<(std::ostream& os, const LevelChoiceCase& c) {
    return os << "Mode " << c.mode << ", CurrentLvlBus " << c.currentBus << ", CurrentLvlAnim " << c.currentAnim;
  }
};

class LevelChoice : public ::testing::TestWithParam<LevelChoiceCase> {};

// The keys have to be written before Load, because the choice is made on creation: no frame is
// stepped before the check. Mode 1 with current level 1 gives 010 for its own list and 111 for the
// other.
TEST_P(LevelChoice, OnlyTheCurrentLevelOfTheModeIsActiveAndTheOtherListIsLeftAlone) {
  const LevelChoiceCase c = GetParam();
  VillageWorld v;
  v.SetKey(keys::Mode, c.mode);
  v.SetKey(keys::CurrentLvlBus, c.currentBus);
  v.SetKey(keys::CurrentLvlAnim, c.currentAnim);
  v.Load(kLevels);
  // The names must be visited in the order of the expected string, since the two are compared as a
  // whole.
  std::string seen;
  for (const char* name : {"Lvl0", "Lvl1", "Lvl2", "Anim0", "Anim1", "Anim2"}) seen += v.Active(name) ? '1' : '0';
  EXPECT_EQ(seen, c.activeLevels);
}

// An index outside the list, such as 3 or -1, is no error: every level of that list is switched
// off and none switched on.
INSTANTIATE_TEST_SUITE_P(Modes, LevelChoice,
                         ::testing::Values(LevelChoiceCase{1, 1, 2, "010111"},   // mode 1: Levels only
                                           LevelChoiceCase{2, 1, 2, "111001"},   // mode 2: LevelsAnim only
                                           LevelChoiceCase{1, 0, 0, "100111"},   // nothing recorded: level 0
                                           LevelChoiceCase{1, 3, 0, "000111"},   // beyond the list: empty
                                           LevelChoiceCase{2, 0, -1, "111000"},  // negative: empty
                                           LevelChoiceCase{3, 1, 1, "111111"},   // not a village mode
                                           LevelChoiceCase{0, 1, 1, "111111"}));

TEST(GameManagerStart, OneOfTheTwoBackgroundSoundsPlaysByTheRandomChoice) {
  for (int choice : {0, 1}) {
    // The argument fixes the outcome of the random choice, so both branches are reached on every
    // run.
    VillageWorld v(choice);
    v.Load(ManagerObjects());
    EXPECT_EQ(v.Active("Sound1"), choice == 0) << choice;
    EXPECT_EQ(v.Active("Sound2"), choice == 1) << choice;
  }
}

// Start-up has two stages that must not be mixed up: creation, seen right after Load, and the
// first frame, seen after Frames(1).
TEST(GameManagerStart, CreationPlaysAtFullSpeedAndTheFirstFrameHoldsTheWorldBehindTheBriefing) {
  VillageWorld v;
  // These flags live outside the scene, so values from an earlier level can still be there when
  // the next one loads. They are set before Load to play that part.
  v.t.flags().gameManager.fuel = true;
  v.t.vehicleFlags().followCamera.cameradrop = true;
  v.t.world->time().SetTimeScale(0.0001);  // as a completed level left it
  v.Load(ManagerObjects());
  EXPECT_FLOAT_EQ(v.timeScale(), 1.0f);
  EXPECT_FALSE(v.t.flags().gameManager.fuel);
  // The instance is published at the first frame, so code that runs during creation finds it
  // empty.
  EXPECT_FALSE(v.t.flags().gameManager.instance);
  EXPECT_TRUE(v.t.vehicleFlags().followCamera.cameradrop) << "cleared only before the first frame";

  // From here the briefing is up and the scale is 0.001 rather than 0, so game time still creeps
  // forward behind the panel.
  v.t.Frames(1);
  EXPECT_EQ(v.t.flags().gameManager.instance.get(), &v.manager());
  EXPECT_FALSE(v.t.vehicleFlags().followCamera.cameradrop);
  EXPECT_TRUE(v.Active("ObjectivePanel"));
  EXPECT_FLOAT_EQ(v.timeScale(), 0.001f);

  // Confirming the briefing restores full speed and hides the panel, and the engine sound is
  // playing from then on.
  v.manager().OnOKbtnClick();
  EXPECT_FALSE(v.Active("ObjectivePanel"));
  EXPECT_FLOAT_EQ(v.timeScale(), 1.0f);
  EXPECT_TRUE(v.t.Get<engine::AudioSource>("EngineSound").isPlaying());
}

// --- engine pitch --------------------------------------------------------------

// The pitch moves by a fixed step each frame, whatever the frame time and the
// time scale: here frames of very different lengths behind the briefing.
TEST(EnginePitch, ClimbsWhileTheAcceleratorIsHeldAndFallsBackToJustBelowIdleAfterRelease) {
  VillageWorld v;
  v.Load(ManagerObjects());
  // A reference to the live field, so each read below sees the value the last frame left.
  float& pitch = v.t.Get<engine::AudioSource>("EngineSound").pitch;
  v.t.Frames(1);  // briefing: time scale 0.001
  ASSERT_FLOAT_EQ(pitch, 1.0f) << "an idle pitch of 1 is below the falling threshold";

  // Even frames last 1/240 s and odd ones 0.1 s, 24 times as long. A pitch that depended on the
  // frame time would climb unevenly and fail the step check.
  auto frame = [&](int i) { v.t.world->StepFrame(i % 2 ? 0.1 : 1.0 / 240); };
  v.manager().OnRacebtnPressed();
  int climbing = 0;
  for (int i = 0; i < 200; ++i) {
    float before = pitch;
    frame(i);
    // The threshold is tested before the step is added, so the last step starts just below 1.9 and
    // may end slightly above it, but under 1.91.
    if (before < 1.9f) {
      EXPECT_NEAR(pitch - before, 0.01f, 1e-5) << "frame " << i;
      ++climbing;
    } else {
      // Exact equality is intended: past the threshold the pitch is not written at all.
      EXPECT_EQ(pitch, before) << "frame " << i;
    }
  }
  // From 1.0 to 1.9 in steps of 0.01 makes 90 steps. Rounding in the float sum can add or drop
  // one.
  EXPECT_NEAR(climbing, 90, 1);
  EXPECT_GE(pitch, 1.9f);
  EXPECT_LT(pitch, 1.91f);

  v.manager().OnRacebtnReleased();
  int falling = 0;
  for (int i = 0; i < 200; ++i) {
    float before = pitch;
    frame(i);
    // Falling is twice as fast as climbing and stops at the first value not above 1.05.
    if (before > 1.05f) {
      EXPECT_NEAR(before - pitch, 0.02f, 1e-5) << "frame " << i;
      ++falling;
    } else {
      EXPECT_EQ(pitch, before) << "frame " << i;
    }
  }
  // From 1.9 the distance is 0.85, or 42.5 steps of 0.02, so the 43rd step ends near 1.04. The
  // pitch does not return to its starting value of 1.0.
  EXPECT_NEAR(falling, 43, 1);
  EXPECT_GT(pitch, 1.03f);
  EXPECT_LE(pitch, 1.05f);
}

// Ten frames at 0.01 each raise the pitch from 1.0 to 1.1 although game time is nearly stopped, so
// the pitch does not follow scaled time.
TEST(EnginePitch, KeepsFollowingTheAcceleratorUnderTheCompletionPanel) {
  VillageWorld v;
  v.Load(ManagerObjects());
  v.StartPlaying();
  v.manager().LevelComplete();
  ASSERT_FLOAT_EQ(v.timeScale(), 0.0001f);
  float& pitch = v.t.Get<engine::AudioSource>("EngineSound").pitch;
  v.manager().OnRacebtnPressed();
  v.t.Frames(10);
  EXPECT_NEAR(pitch, 1.1f, 1e-4);
}

// --- completion and failure ----------------------------------------------------

struct UnlockCase {
  int mode;
  // Compared with the unlock count: equal or greater unlocks and pays, smaller does neither.
  int current;   // under the mode's current-level key
  int unlocked;  // under the mode's unlock key
  // Rises by exactly one step at most, even if the current level is several steps ahead.
  int unlockedAfter;
  int coinsPaid;
  friend std::ostream& operator<<(std::ostream& os, const UnlockCase& c) {
    return os << "Mode " << c.mode << ", level " << c.current << ", unlocked " << c.unlocked;
  }
};

class Unlock : public ::testing::TestWithParam<UnlockCase> {};

// In modes 1 and 2 a current level at or above the unlock count adds one to the count and 2500 to
// the coins. With level 3 and count 1 the result is 2, not 4.
TEST_P(Unlock, TheFurthestLevelOrOneBeyondItUnlocksOneStepAndPays2500) {
  const UnlockCase c = GetParam();
  VillageWorld v;
  v.SetKey(keys::Mode, c.mode);
  // A balance other than zero shows that the coins are added and not written over.
  v.SetKey(keys::Cash, 300);
  // Modes 3 and 0 fall on the bus side here, so their rows check that the bus keys stay unchanged.
  bool anim = c.mode == 2;
  v.SetKey(anim ? keys::CurrentLvlAnim : keys::CurrentLvlBus, c.current);
  v.SetKey(anim ? keys::UnlockAnim : keys::UnlockBus, c.unlocked);
  // With count 7 and level 9 the other mode would qualify as well, so handling the wrong mode
  // would turn the 7 into an 8.
  v.SetKey(anim ? keys::UnlockBus : keys::UnlockAnim, 7);  // the other mode's count
  v.SetKey(anim ? keys::CurrentLvlBus : keys::CurrentLvlAnim, 9);
  v.Load(ManagerObjects());
  v.StartPlaying();

  v.manager().LevelComplete();
  EXPECT_EQ(v.Key(anim ? keys::UnlockAnim : keys::UnlockBus), c.unlockedAfter);
  EXPECT_EQ(v.Key(keys::Cash), 300 + c.coinsPaid);
  EXPECT_EQ(v.Key(anim ? keys::UnlockBus : keys::UnlockAnim), 7) << "the other mode is untouched";
  EXPECT_TRUE(v.Active("CompletePanel"));
  EXPECT_FLOAT_EQ(v.timeScale(), 0.0001f);
  EXPECT_FALSE(v.Active("Sound1"));
  EXPECT_FALSE(v.Active("Sound2"));
}

INSTANTIATE_TEST_SUITE_P(Levels, Unlock,
                         ::testing::Values(UnlockCase{1, 0, 0, 1, 2500},  // first completion of level 0
                                           UnlockCase{1, 0, 1, 1, 0},     // replayed: nothing
                                           UnlockCase{1, 2, 5, 5, 0},     // an earlier level
                                           UnlockCase{1, 4, 4, 5, 2500},  // the furthest unlocked level
                                           UnlockCase{2, 3, 1, 2, 2500},  // beyond it: one step only
                                           UnlockCase{2, 0, 0, 1, 2500},
                                           UnlockCase{3, 0, 0, 0, 0},     // not a village mode
                                           UnlockCase{0, 0, 0, 0, 0}));

// The first call raises the count from 0 to 1. In the second, level 0 is below 1, so the unlock
// rule itself blocks the payment.
TEST(LevelComplete, ASecondCompletionOfTheSameLevelPaysNothing) {
  VillageWorld v;
  v.SetKey(keys::Mode, 1);
  v.Load(ManagerObjects());
  v.StartPlaying();
  v.manager().LevelComplete();
  v.manager().LevelComplete();
  EXPECT_EQ(v.Key(keys::UnlockBus), 1);
  EXPECT_EQ(v.Key(keys::Cash), 2500);
}

TEST(LevelComplete, CoinsSaturateAtTheLimitOfTheStore) {
  VillageWorld v;
  v.SetKey(keys::Mode, 2);
  // Adding 2500 would pass the 32-bit limit by 1500. The sum has to stop at the limit instead of
  // wrapping to a negative balance.
  v.SetKey(keys::Cash, std::numeric_limits<int32_t>::max() - 1000);
  v.Load(ManagerObjects());
  v.StartPlaying();
  v.manager().LevelComplete();
  EXPECT_EQ(v.Key(keys::Cash), std::numeric_limits<int32_t>::max());
  // The unlock goes ahead even when the coins cannot be paid in full.
  EXPECT_EQ(v.Key(keys::UnlockAnim), 1);
}

TEST(FAil, ShowsTheFailPanelAndStopsTheMusicAndRepeatsWhenCalledAgain) {
  // Choice 1 makes Sound2 the one that plays, so its being off below is the work of FAil.
  VillageWorld v(1);
  v.Load(ManagerObjects());
  v.StartPlaying();
  v.manager().FAil();
  EXPECT_TRUE(v.Active("FailPanel"));
  EXPECT_FLOAT_EQ(v.timeScale(), 0.001f);
  EXPECT_FALSE(v.Active("Sound1"));
  EXPECT_FALSE(v.Active("Sound2"));

  v.manager().Resume();  // the pause buttons still work on the fail panel
  ASSERT_FLOAT_EQ(v.timeScale(), 1.0f);
  // Failing is not remembered: a second call slows the world again after Resume has released it.
  v.manager().FAil();
  EXPECT_FLOAT_EQ(v.timeScale(), 0.001f);
}

// Completion is final in this direction: a later failure shows no panel and leaves the slower
// completion scale of 0.0001 in place.
TEST(FAil, AfterLevelCompleteChangesNothing) {
  VillageWorld v;
  v.SetKey(keys::Mode, 1);
  v.Load(ManagerObjects());
  v.StartPlaying();
  v.manager().LevelComplete();
  v.manager().FAil();
  EXPECT_FALSE(v.Active("FailPanel"));
  EXPECT_TRUE(v.Active("CompletePanel"));
  EXPECT_FLOAT_EQ(v.timeScale(), 0.0001f);
  EXPECT_EQ(v.Key(keys::Cash), 2500);
}

// The opposite order behaves differently: a failure does not block completion, so both panels end
// up visible and the level pays as usual.
TEST(FAil, LevelCompleteAfterAFailureStillCompletesAndPays) {
  VillageWorld v;
  v.SetKey(keys::Mode, 1);
  v.Load(ManagerObjects());
  v.StartPlaying();
  v.manager().FAil();
  v.manager().LevelComplete();
  EXPECT_TRUE(v.Active("FailPanel")) << "the fail panel stays up";
  EXPECT_TRUE(v.Active("CompletePanel"));
  // The completion scale replaces the 0.001 that the failure had set.
  EXPECT_FLOAT_EQ(v.timeScale(), 0.0001f);
  EXPECT_EQ(v.Key(keys::UnlockBus), 1);
  EXPECT_EQ(v.Key(keys::Cash), 2500);
}

// --- panels and leaving ---------------------------------------------------------

TEST(Panels, PauseHoldsTheWorldAndResumeLetsItGoWithoutTouchingTheSounds) {
  VillageWorld v;
  v.Load(ManagerObjects());
  v.StartPlaying();
  v.manager().Pausebtn();
  EXPECT_TRUE(v.Active("PausePanel"));
  EXPECT_FLOAT_EQ(v.timeScale(), 0.001f);
  // Pausing works through the time scale alone. The background sound stays active and the engine
  // sound keeps playing, unlike after a completion or a failure.
  EXPECT_TRUE(v.Active("Sound1"));
  EXPECT_TRUE(v.t.Get<engine::AudioSource>("EngineSound").isPlaying());
  v.manager().Resume();
  EXPECT_FALSE(v.Active("PausePanel"));
  EXPECT_FLOAT_EQ(v.timeScale(), 1.0f);
}

struct NextCase {
  int mode;
  // False for modes other than 1 and 2, where Next changes neither scene, flags nor time scale.
  bool loadsMenu;
  // The two flags exclude each other: mode 1 raises the first and mode 2 the second.
  bool nextBus;
  bool nextAnim;
  friend std::ostream& operator<<(std::ostream& os, const NextCase& c) { return os << "Mode " << c.mode; }
};

class Next : public ::testing::TestWithParam<NextCase> {};

// The village scene sits at index 5: one below it is the driving scene, so Next
// goes to the menu itself, which then shows the mode's village level list.
TEST_P(Next, LoadsTheMenuWithTheModesFlagAndTimeScale1) {
  const NextCase c = GetParam();
  VillageWorld v;
  v.SetKey(keys::Mode, c.mode);
  v.Load(ManagerObjects());
  v.StartPlaying();
  // Pausing first lowers the scale to 0.001, so a return to 1 can be told from a scale that never
  // changed. In modes 3 and 0 the 0.001 must remain.
  v.manager().Pausebtn();
  v.manager().Next();
  // Flags and time scale are checked before a frame has passed: Next sets them at once, while the
  // scene changes with the following frame.
  EXPECT_EQ(v.t.flags().gameManager.Nextbtnclick, c.nextBus);
  EXPECT_EQ(v.t.flags().gameManager.NextbtnclickAnim, c.nextAnim);
  EXPECT_FLOAT_EQ(v.timeScale(), c.loadsMenu ? 1.0f : 0.001f);
  v.t.Frames(1);
  EXPECT_EQ(v.t.world->scenes().activeBuildIndex(), c.loadsMenu ? 1 : village_test::kVillageScene);
  EXPECT_EQ(v.Key(keys::CurrentLvlBus), 0) << "Next writes no level key";
}

INSTANTIATE_TEST_SUITE_P(Modes, Next,
                         ::testing::Values(NextCase{1, true, true, false}, NextCase{2, true, false, true},
                                           NextCase{3, false, false, false}, NextCase{0, false, false, false}));

// Both ways of holding the world are tried, since each leaves a scale of 0.001 that would
// otherwise follow the player into the menu.
TEST(Leaving, HomeFromThePausedOrFailedLevelReachesTheMenuAtTimeScale1) {
  for (bool failed : {false, true}) {
    VillageWorld v;
    v.SetKey(keys::Mode, 1);
    v.Load(ManagerObjects());
    v.StartPlaying();
    failed ? v.manager().FAil() : v.manager().Pausebtn();
    v.manager().Home();
    EXPECT_EQ(v.Key(keys::Start), 1);
    v.t.Frames(1);
    EXPECT_EQ(v.t.world->scenes().activeBuildIndex(), 1) << failed;
    EXPECT_FLOAT_EQ(v.timeScale(), 1.0f) << failed;
    // Going home must not raise the flag that Next uses in mode 1, or the two ways to the menu
    // could not be told apart.
    EXPECT_FALSE(v.t.flags().gameManager.Nextbtnclick);
  }
}

TEST(Leaving, RestartReloadsTheVillageSceneAtTimeScale1) {
  VillageWorld v;
  v.Load(ManagerObjects());
  v.StartPlaying();
  // Leaves the scale at 0.0001, the lowest the manager sets, so the restart has something to undo.
  v.manager().LevelComplete();
  v.manager().Restart();
  v.t.Frames(1);
  EXPECT_EQ(v.t.world->scenes().activeBuildIndex(), village_test::kVillageScene);
  // The build index is the same before and after a restart and proves nothing alone, so an object
  // of the reloaded scene is looked up as well.
  EXPECT_NE(v.t.world->Find("village_stub"), nullptr) << "the scene was loaded again";
  EXPECT_FLOAT_EQ(v.timeScale(), 1.0f);
}

TEST(ControlSchemes, TheThreeSteeringButtonsSelectSchemes0To2) {
  VillageWorld v;
  v.Load(ManagerObjects());
  v.t.Frames(1);
  auto& controls = engine::MobileControls::Of(*v.t.world);
  v.manager().Tiltbtnclick();
  EXPECT_EQ(controls.scheme(), engine::ControlScheme::Tilt);
  v.manager().steeringbtnclick();
  EXPECT_EQ(controls.scheme(), engine::ControlScheme::SteeringWheel);
  v.manager().Buttonbtnclick();
  EXPECT_EQ(controls.scheme(), engine::ControlScheme::TouchButtons);
  // One selection for each click, so a button that selected twice, or a selection made at
  // start-up, would be noticed.
  EXPECT_EQ(controls.selections(), 3);
}

}  // namespace
