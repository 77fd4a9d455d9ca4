// The two parking judges on a truck beside one object of every tag: the hit
// budget, the hit sound, the bay, the fail zone, and when each judge freezes the
// truck after touching a finishing body.

#include <gtest/gtest.h>

#include <string>

#include "ModesSupport.h"
#include "platform/engine/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "objectives/Arcadeparking.h"
#include "objectives/Transportparking.h"
#include "session/ArcadeMode.h"
#include "session/TransportMode.h"

using modes_support::CountLines;
using modes_support::ErrorLines;
using testing_support::TestWorld;

namespace {

// The member pointers let one test body run against both judges: each judge writes its own mode's
// flags inside SessionFlags, and a test picks them with `.*`. The counterpart's flags are named
// too, so that a judge writing to the wrong mode is caught.
struct JudgeCase {
  const char* type;
  game::ModeFlags game::SessionFlags::*manager;
  game::ModeFlags game::SessionFlags::*othersManager;  // the other parking mode's flags, never touched
  game::ParkingFlags game::SessionFlags::*judge;
  int freezeFrame;  // frames after touching a "complete" body until the truck is kinematic
  int goalFrame;    // ... until the goal flag is raised
};

void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.type; }

// At 60 frames a second, 30 frames is 0.5 s and 90 frames is 1.5 s. A freezeFrame of 0 means the
// truck is already kinematic inside the touch event, before any frame has run.
const JudgeCase kJudges[] = {
    {"Arcadeparking", &game::SessionFlags::arcadeMode, &game::SessionFlags::transportMode,
     &game::SessionFlags::arcadeParking, 90, 30},
    {"Transportparking", &game::SessionFlags::transportMode, &game::SessionFlags::arcadeMode,
     &game::SessionFlags::transportParking, 0, 30},
};

// The truck with its judge and hit sound, and one level object of each tag,
// all far enough apart that physics raises no events of its own.
std::string JudgeObjects(const std::string& judge) {
  // The hit sound starts disabled with playOnAwake set, so the judge makes it heard by switching
  // the component on; the tests read enabled() and isPlaying() together for that reason.
  std::string s = R"(
    { "name": "Truck", "tag": "Player", "components": [
        { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [2, 2, 5] },
        { "type": ")" + judge + R"(", "hit": "Hit" } ],
      "children": [ { "name": "Hit", "components": [
        { "type": "AudioSource", "enabled": false, "playOnAwake": true, "clip": "hit" } ] } ] },)";
  struct Thing {
    const char* name;
    const char* tag;
    bool trigger;
    bool marker;
  };
  // The marker column gives the object an inactive child named after it, such as DockMarker. Bay
  // and BayBody share the Finish tag and differ only in being trigger or solid, which separates
  // parking from merely touching.
  const Thing things[] = {{"Bay", "Finish", true, true},      {"BayBody", "Finish", false, true},
                          {"Dock", "complete", false, true},  {"FailZone", "fail", true, false},
                          {"Cone1", "obsticle", false, false}, {"Cone2", "obsticle", false, false},
                          {"Cone3", "obsticle", false, false}, {"Barrier", "Hurdle", false, false},
                          {"ParkedCar", "cars", false, false}, {"Lamp", "", false, false}};
  // The step comes before the first use, so the ten objects stand at x = 40, 80 and so on to 400,
  // leaving the origin to the truck.
  int x = 0;
  for (const Thing& th : things) {
    x += 40;
    s += R"({ "name": ")" + std::string(th.name) + R"(", "tag": ")" + th.tag + R"(", "position": [)" +
         std::to_string(x) + R"(, 0, 0], "components": [ { "type": "BoxCollider", "isTrigger": )" +
         (th.trigger ? "true" : "false") + " } ]";
    if (th.marker) s += R"(, "children": [ { "name": ")" + std::string(th.name) + R"(Marker", "active": false } ])";
    s += "},";
  }
  // The text still ends in a comma, so another fragment can be appended directly; Scene strips the
  // last one.
  return s;
}

// One loaded scene with a started judge. The constructor runs a frame because the judge resets its
// budget to 3 when it starts, so a test that wants another count must set it after construction.
// Extra objects go in front of the judge's and must end in a comma.
struct Judged {
  const JudgeCase& judgeCase;
  TestWorld t;
  explicit Judged(const JudgeCase& c, const std::string& extraObjects = "") : judgeCase(c) {
    t.Load(modes_support::Scene(extraObjects + JudgeObjects(c.type)));
    t.Frames(1);
  }
  engine::GameObject& Truck() { return t.Object("Truck"); }
  // The flags of this run that the judge writes, and the other mode's.
  game::ParkingFlags& judge() { return t.flags().*judgeCase.judge; }
  game::ModeFlags& manager() { return t.flags().*judgeCase.manager; }
  game::ModeFlags& othersManager() { return t.flags().*judgeCase.othersManager; }
  engine::Collider& ColliderOf(const std::string& name) { return *t.Object(name).GetComponent<engine::Collider>(); }
  // Contacts are sent straight to the truck instead of being simulated, so the judge has reacted
  // by the time the call returns, and a test can check the result before running a frame.
  void Enter(const std::string& name) { t.world->SendTriggerEnter(Truck(), ColliderOf(name)); }
  void Touch(const std::string& name) {
    engine::Collision c = engine::Collision::With(ColliderOf(name));
    t.world->SendCollisionEnter(Truck(), c);
  }
  void Stay(const std::string& name) {
    engine::Collision c = engine::Collision::With(ColliderOf(name));
    t.world->SendCollisionStay(Truck(), c);
  }
  void Leave(const std::string& name) {
    engine::Collision c = engine::Collision::With(ColliderOf(name));
    t.world->SendCollisionExit(Truck(), c);
  }
  bool HitOn() { return t.Get<engine::AudioSource>("Hit").enabled(); }
  bool Frozen() { return t.Get<engine::Rigidbody>("Truck").isKinematic(); }
};

class ParkingJudges : public ::testing::TestWithParam<JudgeCase> {};

INSTANTIATE_TEST_SUITE_P(Judges, ParkingJudges, ::testing::ValuesIn(kJudges),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_P(ParkingJudges, StartRestoresFullSpeedAndTheHitBudget) {
  TestWorld t;
  (t.flags().*GetParam().judge).count = -4;
  // A leftover count of -4 and a nearly stopped clock are set before the load, so the expected
  // values can only come from the judge starting. Judged can't be used here, since it loads in its
  // constructor.
  t.world->time().SetTimeScale(0.01);
  t.Load(modes_support::Scene(JudgeObjects(GetParam().type)));
  t.Frames(1);
  EXPECT_EQ((t.flags().*GetParam().judge).count, 3);
  EXPECT_EQ(t.world->time().timeScale(), 1.0f);
}

TEST_P(ParkingJudges, TheThirdObstacleHitFailsAtOnceAndEachHitLogsWhatIsLeft) {
  Judged j(GetParam());
  // The budget goes 3, 2, 1 over the first two cones, and the third brings it to 0, which is what
  // fails the level. Each new value is logged as a line of its own.
  j.Touch("Cone1");
  j.Touch("Cone2");
  EXPECT_EQ(j.judge().count, 1);
  EXPECT_FALSE(j.manager().isFailed);
  j.Touch("Cone3");
  EXPECT_TRUE(j.manager().isFailed) << "in the same event, before any frame";
  EXPECT_EQ(CountLines(j.t, "2"), 1);
  EXPECT_EQ(CountLines(j.t, "1"), 1);
  EXPECT_EQ(CountLines(j.t, "0"), 1);
  EXPECT_FALSE(j.othersManager().isFailed);
  EXPECT_FALSE(j.manager().dropBool);
}

TEST_P(ParkingJudges, StayingOnOneObstacleIsOneHitAndTouchingItAgainIsAnother) {
  Judged j(GetParam());
  j.Touch("Cone1");
  // Only the start of a contact costs a hit: 25 further steps leave the count at 2. The exit and
  // new touch then bring it to 1.
  for (int step = 0; step < 25; ++step) j.Stay("Cone1");
  EXPECT_EQ(j.judge().count, 2);
  j.Leave("Cone1");
  EXPECT_EQ(CountLines(j.t, "exit"), 1);
  j.Touch("Cone1");
  EXPECT_EQ(j.judge().count, 1);
}

struct SoundCase {
  const char* object;
  int countBefore;  // the budget when the contact goes on
  bool sounds;
};

TEST_P(ParkingJudges, TheHitSoundPlaysWhileTouchingObstaclesBarriersAndCarsWhileHitsAreLeft) {
  // The budget silences only the cars: ParkedCar sounds at 1 but not at 0 or -1, while Barrier and
  // Cone1 still sound at 0.
  const SoundCase cases[] = {{"Cone1", 3, true},      {"Barrier", 3, true},   {"ParkedCar", 3, true},
                             {"ParkedCar", 1, true},  {"ParkedCar", 0, false}, {"ParkedCar", -1, false},
                             {"Barrier", 0, true},    {"Cone1", 0, true},      {"Dock", 3, false},
                             {"BayBody", 3, false},   {"Lamp", 3, false}};
  for (const SoundCase& sc : cases) {
    SCOPED_TRACE(std::string(sc.object) + " with " + std::to_string(sc.countBefore) + " hits left");
    // A new world for each case keeps an earlier case's log lines and running sound out of the
    // counts below.
    Judged j(GetParam());
    j.judge().count = sc.countBefore;
    j.Stay(sc.object);
    EXPECT_EQ(j.HitOn(), sc.sounds);
    EXPECT_EQ(j.t.Get<engine::AudioSource>("Hit").isPlaying(), sc.sounds);
    // 83 frames is about 1.38 s, and the next one makes 84, exactly 1.4 s, so the pair of checks
    // pins the switch-off to a single frame.
    j.t.Frames(83);
    EXPECT_EQ(j.HitOn(), sc.sounds) << "still sounding just before 1.4 s";
    j.t.Frames(1);
    EXPECT_FALSE(j.HitOn());
    j.Leave(sc.object);
    // The exit line follows the same condition as the sound: leaving a car with no hits left logs
    // nothing.
    EXPECT_EQ(CountLines(j.t, "exit"), sc.sounds ? 1 : 0);
  }
}

TEST_P(ParkingJudges, EveryStepOfContactStartsItsOwnSoundAndTheFirstToEndSwitchesItOff) {
  Judged j(GetParam());
  j.Stay("Barrier");
  j.t.Frames(30);
  j.Stay("Barrier");
  // The first sound ends at frame 30 + 54 = 84. The second, begun at frame 30, runs to frame 114
  // and is still counted as a running sequence, though the source is already off.
  j.t.Frames(54);  // 1.4 s after the first step
  EXPECT_FALSE(j.HitOn());
  EXPECT_EQ(j.t.world->sequences().runningSequences(), 1);
  j.t.Frames(30);  // the second ends and switches it off again
  EXPECT_FALSE(j.HitOn());
  EXPECT_EQ(j.t.world->sequences().runningSequences(), 0);
}

TEST_P(ParkingJudges, EnteringTheBaysTriggerParksAndReachesTheGoalAtOnce) {
  Judged j(GetParam());
  j.Enter("Bay");
  EXPECT_TRUE(j.judge().Parked);
  EXPECT_TRUE(j.manager().dropBool);
  EXPECT_FALSE(j.othersManager().dropBool);
  EXPECT_FALSE(j.t.Object("BayMarker").activeSelf()) << "only touching a body shows the marker";
  // 120 frames outlasts the longer freeze delay of 90, so the trigger alone is shown never to
  // start the freeze.
  j.t.Frames(120);
  EXPECT_FALSE(j.Frozen());
}

TEST_P(ParkingJudges, TouchingAFinishingBodyShowsItsMarkerAndFreezesTheTruckOnTheJudgesOwnTiming) {
  for (const char* body : {"Dock", "BayBody"}) {
    SCOPED_TRACE(body);
    Judged j(GetParam());
    j.Touch(body);
    EXPECT_TRUE(j.t.Object(std::string(body) + "Marker").activeSelf());
    EXPECT_FALSE(j.judge().Parked) << "touching a body never parks";
    EXPECT_EQ(j.Frozen(), GetParam().freezeFrame == 0);
    // Checking every frame catches a flag raised too early as well as too late: the goal must
    // still be down at frame 29 and up at frame 30.
    for (int frame = 1; frame <= 120; ++frame) {
      j.t.Frames(1);
      EXPECT_EQ(j.manager().dropBool, frame >= GetParam().goalFrame) << "frame " << frame;
      EXPECT_EQ(j.Frozen(), frame >= GetParam().freezeFrame) << "frame " << frame;
    }
  }
}

TEST_P(ParkingJudges, AFailZoneFailsTwoSecondsLater) {
  Judged j(GetParam());
  j.Enter("FailZone");
  EXPECT_EQ(CountLines(j.t, "fail.."), 1);
  // Two seconds is 120 frames, so the failure has to be absent after 119 and present after one
  // more.
  j.t.Frames(119);
  EXPECT_FALSE(j.manager().isFailed);
  j.t.Frames(1);
  EXPECT_TRUE(j.manager().isFailed);
  EXPECT_FALSE(j.othersManager().isFailed);
}

TEST_P(ParkingJudges, BarriersAndCarsNeverFail) {
  Judged j(GetParam());
  // Ten touches are far more than the budget of 3, and the 200 frames afterwards leave room for a
  // delayed failure like the fail zone's to show.
  for (int i = 0; i < 5; ++i) {
    j.Touch("Barrier");
    j.Touch("ParkedCar");
  }
  j.t.Frames(200);
  EXPECT_EQ(j.judge().count, 3);
  EXPECT_FALSE(j.manager().isFailed);
  EXPECT_TRUE(ErrorLines(j.t).empty());
}

TEST_P(ParkingJudges, ParkedStaysSetIntoTheNextLevelOfTheProcess) {
  Judged j(GetParam());
  j.Enter("Bay");
  // The flags belong to the world and not to the scene, so a second load in the same world keeps
  // Parked, and the judge's start resets the count without clearing it.
  j.t.Load(modes_support::Scene(JudgeObjects(GetParam().type)));
  j.t.Frames(1);
  EXPECT_TRUE(j.judge().Parked);
}

// With the parking session: the fail zone's late failure loses to reaching the
// bay within the two seconds.
TEST(ParkingJudgeWithSession, ReachingTheBayWithinTwoSecondsOfAFailZoneCompletesTheLevel) {
  TestWorld t;
  t.Load(modes_support::Scene(modes_support::SessionObjects("ArcadeMode", true, false, false) +
                              JudgeObjects("Arcadeparking")));
  t.Frames(1);
  auto& truck = t.Object("Truck");
  t.world->SendTriggerEnter(truck, t.Get<engine::BoxCollider>("FailZone"));
  // The bay is reached at frame 60, halfway to the failure due at frame 120. The next 200 frames
  // run past that point: isFailed is still raised, but the session has completed by then and shows
  // no fail panel.
  t.Frames(60);
  t.world->SendTriggerEnter(truck, t.Get<engine::BoxCollider>("Bay"));
  t.Frames(200);
  EXPECT_TRUE(t.Object("CompletePanel").activeSelf());
  EXPECT_FALSE(t.Object("FailPanel").activeSelf());
  EXPECT_TRUE(t.flags().arcadeMode.isFailed);
  EXPECT_EQ(t.store->GetInt("Cash"), 1000);
}

TEST(ParkingJudgeWithSession, ABayWithoutAMarkerIsReportedAndDoesNotComplete) {
  TestWorld t;
  // BareDock has the finishing tag but no child to show as its marker. The judge's step fails
  // there, so the goal flag that Dock would raise at frame 30 stays down even after 120 frames.
  t.Load(modes_support::Scene(JudgeObjects("Arcadeparking") +
                              R"({ "name": "BareDock", "tag": "complete", "position": [0, 0, 900],
                                   "components": [ { "type": "BoxCollider" } ] })"));
  t.Frames(1);
  engine::Collision c = engine::Collision::With(t.Get<engine::BoxCollider>("BareDock"));
  t.world->SendCollisionEnter(t.Object("Truck"), c);
  t.Frames(120);
  EXPECT_FALSE(t.flags().arcadeMode.dropBool);
  // This has to be an ASSERT, because the next line indexes the first error.
  ASSERT_EQ(ErrorLines(t).size(), 1u);
  EXPECT_NE(ErrorLines(t)[0].find("Arcadeparking"), std::string::npos);
}

}  // namespace
