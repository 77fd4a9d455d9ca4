// The three mode session managers against one small scene each: level start,
// the outcome rules, the completion sequence and its mark, the panel buttons,
// the pause, the ad calls and what sets the three modes apart.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ModesSupport.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/ComponentInfo.h"
#include "session/ArcadeMode.h"
#include "session/Driving_Trans_Mode.h"
#include "session/TransportMode.h"

using modes_support::CountLines;
using modes_support::EmptyBuildList;
using modes_support::ErrorLines;
using modes_support::RecordingNetworkB;
using testing_support::TestWorld;

namespace {

// One row per manager holds everything in which the modes differ, so the tests below read their
// expectations from it instead of branching on the type.
struct ManagerCase {
  const char* type;
  int buildIndex;
  std::string_view levelKey;
  std::string_view markPrefix;
  // A pointer to member selects the flags of one mode, since each mode has its own set in the
  // session flags.
  game::ModeFlags game::SessionFlags::*flags;
  bool completionCameras;  // truck frozen and its completion camera on
  // 138 frames are 2.3 seconds and 150 frames are 2.5 seconds. The count starts after the frame
  // that notices the goal.
  int waitFrames;          // the completion wait at 60 frames a second
  bool asksNetworkB;
  bool fades;
  bool logsMark;
};

const ManagerCase kManagers[] = {
    {"ArcadeMode", 2, "CurrentLvl_Park", "Arcade_lvl", &game::SessionFlags::arcadeMode, true, 138, true, false,
     false},
    {"TransportMode", 3, "CurrentLvl_Trans", "Trans_lvl", &game::SessionFlags::transportMode, false, 138, false,
     false, false},
    {"Driving_Trans_Mode", 4, "CurrentLvl_Drive", "Drive_lvl", &game::SessionFlags::drivingMode, false, 150, false,
     true, true},
};

// Found by GoogleTest through the argument's namespace, so it has to stay beside the type. It
// makes messages show the manager's name instead of raw bytes.
void PrintTo(const ManagerCase& c, std::ostream* os) { *os << c.type; }

std::string SessionScene(const ManagerCase& c, bool withFacade) {
  return modes_support::Scene(modes_support::SessionObjects(c.type, c.completionCameras, c.fades, withFacade));
}

struct Session {
  // Only a reference is kept, so the case must outlive the session. The test parameters passed
  // here do.
  const ManagerCase& c;
  TestWorld t{EmptyBuildList()};
  RecordingNetworkB* networkB;

  Session(const ManagerCase& mode, int bus, int level, bool withFacade = true) : c(mode) {
    auto recording = std::make_unique<RecordingNetworkB>();
    // The raw pointer is taken before ownership moves to the world. It stays usable for as long as
    // the world keeps that service.
    networkB = recording.get();
    t.world->services().networkB = std::move(recording);
    // The choices are stored before the scene loads, so the manager finds them when it starts.
    t.store->SetInt("Bus", bus);
    t.store->SetInt(c.levelKey, level);
    t.Load(SessionScene(c, withFacade), c.buildIndex);
  }
  bool Active(const std::string& name) { return t.Object(name).activeSelf(); }
  // Calls the handler by its registered name on the manager itself, so no button has to be
  // visible. A name that is not registered would not be survivable here, so use only methods the
  // component exposes.
  void Press(const char* method) {
    engine::Component* manager = t.Object("Manager").FindComponent(c.type);
    manager->info()->FindMethod(method)->invoke(*manager, {});
  }
  // The mode's outcome and request flags in this session's world.
  game::ModeFlags& flags() { return game::SessionFlags::Of(*t.world).*c.flags; }
  // For the parking mode, level 3 gives "Arcade_lvl3". The number is the stored level, which
  // counts from 0.
  std::string Mark(int level) const { return std::string(c.markPrefix) + std::to_string(level); }
  int Cash() const { return t.store->GetInt("Cash"); }
  float TimeScale() const { return t.world->time().timeScale(); }
};

class ModeSessions : public ::testing::TestWithParam<ManagerCase> {};

INSTANTIATE_TEST_SUITE_P(Managers, ModeSessions, ::testing::ValuesIn(kManagers),
                         [](const auto& info) { return std::string(info.param.type); });

struct StartCase {
  int bus, level;
  const char* truck;  // nullptr: none
  const char* levelObject;
};

TEST_P(ModeSessions, StartActivatesTheChosenTruckAndLevelOnlyAndClearsLeftoverFlags) {
  // "Bus" counts from 1 but the level from 0, while the level objects are numbered from 1: level 4
  // is "lvl5". The last two cases lie just outside both ranges and must activate nothing and log
  // no error.
  const StartCase cases[] = {{2, 4, "Car2", "lvl5"}, {1, 0, "Car1", "lvl1"}, {3, 9, "Car3", "lvl10"},
                             {0, -1, nullptr, nullptr}, {4, 10, nullptr, nullptr}};
  for (const StartCase& sc : cases) {
    SCOPED_TRACE("Bus " + std::to_string(sc.bus) + ", level " + std::to_string(sc.level));
    Session s(GetParam(), sc.bus, sc.level);
    // Raised before the first frame, as if left over from an earlier session. If the start did not
    // clear them first, the failure would open its panel at once.
    s.flags().dropBool = s.flags().isFailed = s.flags().iswarning = s.flags().isnext = true;
    s.t.Frames(1);
    EXPECT_TRUE(s.Active("Env"));
    for (const char* car : {"Car1", "Car2", "Car3"})
      EXPECT_EQ(s.Active(car), sc.truck && std::string(car) == sc.truck) << car;
    for (int i = 1; i <= 10; ++i) {
      std::string lvl = "lvl" + std::to_string(i);
      EXPECT_EQ(s.Active(lvl), sc.levelObject && lvl == sc.levelObject) << lvl;
    }
    EXPECT_FALSE(s.flags().dropBool);
    EXPECT_FALSE(s.flags().isFailed);
    EXPECT_FALSE(s.flags().iswarning);
    EXPECT_FALSE(s.flags().isnext);
    EXPECT_FALSE(s.Active("FailPanel"));
    EXPECT_TRUE(ErrorLines(s.t).empty()) << ErrorLines(s.t)[0];
  }
}

TEST_P(ModeSessions, AGoalWinsOverAFailureRaisedInTheSameFrame) {
  Session s(GetParam(), 1, 3);
  s.t.Frames(1);
  s.flags().dropBool = true;
  s.flags().isFailed = true;
  s.t.Frames(1);
  EXPECT_FALSE(s.Active("DrivingButtons"));
  // The reward is there after the very frame that sees the goal, long before the panel.
  EXPECT_EQ(s.Cash(), 1000);
  // The wait brings up the panel, and the one extra frame writes the mark.
  s.t.Frames(GetParam().waitFrames + 1);
  EXPECT_TRUE(s.Active("CompletePanel"));
  EXPECT_FALSE(s.Active("FailPanel"));
  EXPECT_TRUE(s.flags().isFailed) << "the late failure is left until the next level start";
  EXPECT_EQ(s.t.store->GetInt(s.Mark(3)), 1);
}

TEST_P(ModeSessions, AFailureFirstIsFinalAndPaysNothing) {
  Session s(GetParam(), 1, 3);
  s.t.store->SetInt("Cash", 50);
  s.t.Frames(1);
  s.flags().isFailed = true;
  s.t.Frames(1);
  EXPECT_TRUE(s.Active("FailPanel"));
  EXPECT_FALSE(s.Active("DrivingButtons"));
  EXPECT_FALSE(s.Active("GameSound"));
  EXPECT_FALSE(s.flags().isFailed);
  // Failing does not slow or stop the game time.
  EXPECT_EQ(s.TimeScale(), 1.0f);

  s.flags().dropBool = true;  // the goal, too late
  // Longer than the whole completion wait, so a completion started by the late goal would have
  // shown its panel by now.
  s.t.Frames(GetParam().waitFrames + 10);
  EXPECT_EQ(s.Cash(), 50);
  EXPECT_FALSE(s.Active("CompletePanel"));
  EXPECT_FALSE(s.t.store->HasKey(s.Mark(3)));
}

TEST_P(ModeSessions, AGoalFirstIsFinalAndALaterFailureShowsNoPanel) {
  Session s(GetParam(), 1, 3);
  s.t.Frames(1);
  s.flags().dropBool = true;
  // The first of these frames takes the goal, so the failure arrives while the completion wait is
  // already running.
  s.t.Frames(2);
  s.flags().isFailed = true;
  s.t.Frames(GetParam().waitFrames + 2);
  EXPECT_FALSE(s.Active("FailPanel"));
  EXPECT_TRUE(s.Active("CompletePanel"));
  EXPECT_EQ(s.Cash(), 1000);
}

// The coins at once, the panel after the wait, the mark in the frame after the
// panel; Next then asks for the level list only below the tenth level.
TEST_P(ModeSessions, CompletionPaysShowsThePanelAfterTheWaitThenMarksTheLevelAndNextAsksForTheListBelowLevelTen) {
  struct NextCase {
    int level;
    bool listRequested;
  };
  // Level 9 is the tenth and has no successor, so Next leaves the request flag down. Level 8
  // raises it.
  for (NextCase nc : {NextCase{9, false}, NextCase{8, true}}) {
    SCOPED_TRACE("level " + std::to_string(nc.level));
    Session s(GetParam(), 1, nc.level);
    s.t.store->SetInt("Cash", 500);
    s.t.Frames(1);
    s.flags().dropBool = true;
    s.t.Frames(1);
    EXPECT_EQ(s.Cash(), 1500);
    EXPECT_FALSE(s.flags().dropBool);
    // Stops one frame short of the wait: with 138 frames the panel is still closed after 137 and
    // opens on the next.
    s.t.Frames(GetParam().waitFrames - 1);
    EXPECT_FALSE(s.Active("CompletePanel"));
    s.t.Frames(1);
    EXPECT_TRUE(s.Active("CompletePanel"));
    EXPECT_FALSE(s.Active("GameSound"));
    // The panel is up but the mark is not yet written; it needs the following frame.
    EXPECT_FALSE(s.t.store->HasKey(s.Mark(nc.level)));
    s.t.Frames(1);
    EXPECT_EQ(s.t.store->GetInt(s.Mark(nc.level)), 1);
    EXPECT_EQ(CountLines(s.t, "Driving mode: level completed, completion key saved"), GetParam().logsMark ? 1 : 0);

    int writes = 0;
    // Added after the mark has been written, so only writes made by Next are counted.
    s.t.store->AddWriteListener([&writes](std::string_view, int32_t) { ++writes; });
    // The slowed time makes the return to 1 visible, since the session would otherwise be at full
    // speed already.
    s.t.world->time().SetTimeScale(0.01);
    s.Press("Next");
    EXPECT_EQ(s.flags().isnext, nc.listRequested);
    EXPECT_EQ(s.TimeScale(), 1.0f);
    // The load is only requested at this point. Index 1 is the menu, and no frame has run to carry
    // it out.
    EXPECT_EQ(s.t.world->scenes().pendingLoad(), 1);
    EXPECT_EQ(writes, 0) << "Next writes no progress key";
  }
}

TEST_P(ModeSessions, EveryCompletionPaysAgainAndRewritesTheSameMark) {
  Session s(GetParam(), 1, 6);
  for (int round = 0; round < 2; ++round) {
    s.t.Frames(1);
    s.flags().dropBool = true;
    // Covers the whole sequence after the goal: one frame to notice it, the wait to the panel, and
    // one for the mark.
    s.t.Frames(GetParam().waitFrames + 2);
    s.Press("Replay");
    s.t.Frames(1);  // the replayed scene is the empty one of the test build list
    s.t.Load(SessionScene(GetParam(), true), GetParam().buildIndex);
  }
  // Two rounds pay 1000 each, while the mark remains a plain 1 and does not count completions.
  EXPECT_EQ(s.Cash(), 2000);
  EXPECT_EQ(s.t.store->GetInt(s.Mark(6)), 1);
}

TEST_P(ModeSessions, APauseStretchesTheCompletionWaitAHundredfold) {
  Session s(GetParam(), 1, 2);
  s.t.Frames(1);
  s.flags().dropBool = true;
  // The goal must be taken before the pause, so that the wait is already running when time slows
  // down.
  s.t.Frames(1);
  s.Press("Pause");
  EXPECT_TRUE(s.Active("PausePanel"));
  EXPECT_FALSE(s.Active("Controls"));
  EXPECT_FALSE(s.Active("GameSound"));
  EXPECT_FLOAT_EQ(s.TimeScale(), 0.01f);
  // The wait runs on game time. At a scale of 0.01 each frame counts for a hundredth, so 138
  // frames become 13800, and this stops one short.
  s.t.Frames(GetParam().waitFrames * 100 - 1);
  EXPECT_FALSE(s.Active("CompletePanel"));
  s.t.Frames(1);
  EXPECT_TRUE(s.Active("CompletePanel"));
}

TEST_P(ModeSessions, ResumeRestoresTheTimeScaleAndTheRestOfTheWaitRunsAtFullSpeed) {
  Session s(GetParam(), 1, 2);
  s.t.Frames(1);
  s.flags().dropBool = true;
  s.t.Frames(1);
  s.Press("Pause");
  s.t.Frames(6000);  // a second of game time at a hundredth of the speed
  s.Press("Resume");
  EXPECT_EQ(s.TimeScale(), 1.0f);
  EXPECT_FALSE(s.Active("PausePanel"));
  EXPECT_TRUE(s.Active("Controls"));
  EXPECT_TRUE(s.Active("GameSound"));
  // The pause used up 60 frames' worth of the wait. From 138 that leaves 78, so the panel is still
  // closed after 77 and opens on the next.
  s.t.Frames(GetParam().waitFrames - 60 - 1);
  EXPECT_FALSE(s.Active("CompletePanel"));
  s.t.Frames(1);
  EXPECT_TRUE(s.Active("CompletePanel"));
}

TEST_P(ModeSessions, LeavingDuringTheCompletionWaitKeepsTheCoinsButWritesNoMark) {
  Session s(GetParam(), 1, 5);
  s.t.Frames(1);
  s.flags().dropBool = true;
  s.t.Frames(1);
  s.Press("Pause");
  s.Press("Home");
  EXPECT_FLOAT_EQ(s.TimeScale(), 0.01f) << "Home leaves the time scale to the menu";
  EXPECT_EQ(s.t.world->scenes().pendingLoad(), 1);
  s.t.Frames(1);
  s.t.world->time().SetTimeScale(1);
  // Ten seconds at full speed is far beyond either wait, so a sequence that had survived the scene
  // change would have written its mark.
  s.t.Frames(600);
  EXPECT_EQ(s.Cash(), 1000);
  EXPECT_FALSE(s.t.store->HasKey(s.Mark(5)));
}

TEST_P(ModeSessions, ReplayReloadsTheSceneAtFullSpeedAndAsksForAnInterstitialOnlyWhileTheFacadeExists) {
  for (bool facade : {true, false}) {
    SCOPED_TRACE(facade ? "with the ad facade" : "without it");
    Session s(GetParam(), 1, 0, facade);
    s.t.Frames(1);
    // Pausing first gives Replay a slowed time scale to restore.
    s.Press("Pause");
    s.Press("Replay");
    EXPECT_EQ(s.TimeScale(), 1.0f);
    EXPECT_EQ(s.t.world->scenes().pendingLoad(), GetParam().buildIndex);
    EXPECT_EQ(CountLines(s.t, "Show Interstitial Ads..."), facade ? 1 : 0);
  }
}

TEST_P(ModeSessions, ActivationHidesThenShowsTheBannerOnlyWhileTheFacadeExists) {
  for (bool facade : {true, false}) {
    SCOPED_TRACE(facade ? "with the ad facade" : "without it");
    Session s(GetParam(), 1, 0, facade);
    // Loading the scene was the first activation and this is the second, so the hide and show pair
    // is expected twice. No frame is run, so the calls come with the activation itself.
    s.t.Object("Manager").SetActive(false);
    s.t.Object("Manager").SetActive(true);
    std::vector<std::string> banner;
    for (const std::string& line : s.t.logLines())
      if (line.find("Banner") != std::string::npos) banner.push_back(line);
    if (facade)
      EXPECT_EQ(banner, (std::vector<std::string>{"Hide Banner Ads...", "Show Banner Ads...", "Hide Banner Ads...",
                                                  "Show Banner Ads..."}));
    else
      EXPECT_TRUE(banner.empty());
  }
}

TEST_P(ModeSessions, OnlyTheParkingModeTopsUpNetworkBsRewardedVideoAtStart) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "ready" : "not ready");
    Session s(GetParam(), 1, 0);
    // Set after loading but before the first frame, which works because the question is asked at
    // the start and not while the scene loads.
    s.networkB->ready = ready;
    s.t.Frames(1);
    std::vector<std::string> expected;
    if (GetParam().asksNetworkB && !ready) expected.push_back("rewardedVideo");
    EXPECT_EQ(s.networkB->loads, expected);
    // The parking mode asks once whether a video is ready or not; the answer only decides if a
    // load follows.
    EXPECT_EQ(s.networkB->readyQuestions, GetParam().asksNetworkB ? 1 : 0);
  }
}

// "Bus" 2: only the second truck is frozen and only its camera comes on, and
// only in the parking mode.
TEST_P(ModeSessions, CompletionFreezesTheChosenTruckUnderItsCameraOnlyInTheParkingMode) {
  // Truck 2 is chosen so that code which always took the first truck would fail.
  Session s(GetParam(), 2, 1);
  s.t.Frames(1);
  s.flags().dropBool = true;
  s.t.Frames(1);
  EXPECT_EQ(s.t.Get<engine::Rigidbody>("Car2").isKinematic(), GetParam().completionCameras);
  EXPECT_EQ(s.Active("CompCam2"), GetParam().completionCameras);
  EXPECT_FALSE(s.t.Get<engine::Rigidbody>("Car1").isKinematic());
  EXPECT_FALSE(s.t.Get<engine::Rigidbody>("Car3").isKinematic());
  EXPECT_FALSE(s.Active("CompCam1"));
  EXPECT_FALSE(s.Active("CompCam3"));
  EXPECT_TRUE(ErrorLines(s.t).empty());
}

TEST_P(ModeSessions, ANoTruckChoiceStillCompletesWithoutACameraAndANoLevelChoiceWritesNoMark) {
  // Neither value names anything: no truck has number 0 and the levels end at 9. The reward and
  // the panel must come all the same, and none of the ten marks may appear.
  Session s(GetParam(), 0, 12);
  s.t.Frames(1);
  s.flags().dropBool = true;
  s.t.Frames(GetParam().waitFrames + 2);
  EXPECT_EQ(s.Cash(), 1000);
  EXPECT_TRUE(s.Active("CompletePanel"));
  for (const char* cam : {"CompCam1", "CompCam2", "CompCam3"}) EXPECT_FALSE(s.Active(cam));
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(s.t.store->HasKey(s.Mark(i)));
  EXPECT_TRUE(ErrorLines(s.t).empty());
}

TEST_P(ModeSessions, TheFadeShowsForTwoAndAHalfSecondsAfterEveryActivationOnlyInTheDrivingMode) {
  Session s(GetParam(), 1, 0, false);
  // Checked before any frame, so the overlay has to come on with the activation.
  EXPECT_EQ(s.Active("Fade"), GetParam().fades);
  // At 60 frames a second 2.5 seconds are 150 frames: the overlay is still on after 149 and off
  // after the next.
  s.t.Frames(149);
  EXPECT_EQ(s.Active("Fade"), GetParam().fades);
  s.t.Frames(1);
  EXPECT_FALSE(s.Active("Fade"));
  s.t.Object("Manager").SetActive(false);
  // A new activation starts the full time again, although the manager's first start is long past.
  s.t.Object("Manager").SetActive(true);
  EXPECT_EQ(s.Active("Fade"), GetParam().fades);
  s.t.Frames(150);
  EXPECT_FALSE(s.Active("Fade"));
}

TEST(DrivingSession, AnUnsetFadeOverlayIsSkippedQuietly) {
  TestWorld t;
  // The scene is built without the fade overlay, so the manager's reference to it stays empty.
  t.Load(modes_support::Scene(modes_support::SessionObjects("Driving_Trans_Mode", false, false, false)), 4);
  // 200 frames go past the 150 of the fade, so both switching the overlay on and switching it off
  // are reached with nothing assigned.
  t.Frames(200);
  EXPECT_TRUE(ErrorLines(t).empty()) << ErrorLines(t)[0];
  EXPECT_TRUE(t.Object("Env").activeSelf());
}

}  // namespace
