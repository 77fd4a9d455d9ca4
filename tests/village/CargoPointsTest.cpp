// The pickup and the drop point of a village level: what they react to, the
// truck load they choose, and the exact times of their sequences in scaled time,
// the drop's own slow motion included.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "VillageFixture.h"
#include "objectives/DropPassengers_CT.h"
#include "objectives/GoodsPickup.h"
#include "platform/vehicle/VehicleFlags.h"
#include "progress/ProgressKeys.h"

using game::DropPassengers_CT;
using game::GoodsPickup;
using village_test::ManagerObjects;
using village_test::VillageWorld;
namespace keys = game::keys;

namespace {

// A truck, a cone, a pickup group and a drop point, far enough apart that
// nothing touches unless a test says so.
const std::string kLevel = R"(
  { "name": "Truck", "tag": "Player",
    "components": [ { "type": "Rigidbody", "mass": 2000 }, { "type": "BoxCollider", "size": [2, 2, 4] } ] },
  { "name": "Cone", "position": [30, 0, 0], "components": [ { "type": "BoxCollider" } ] },
  { "name": "Load1", "active": false }, { "name": "Load2", "active": false }, { "name": "Load3", "active": false },
  { "name": "Fade", "active": false },
  { "name": "Controls" },
  { "name": "Checkpoint1", "active": false, "position": [0, 0, 100],
    "components": [ { "type": "BoxCollider", "size": [6, 2, 2], "isTrigger": true },
                    { "type": "CheckpointController", "checkpoints": ["Checkpoint1", "Checkpoint2"] } ] },
  { "name": "Checkpoint2", "active": false, "position": [0, 0, 120],
    "components": [ { "type": "BoxCollider", "size": [6, 2, 2], "isTrigger": true },
                    { "type": "CheckpointController", "checkpoints": ["Checkpoint1", "Checkpoint2"] } ] },
  { "name": "PickupGroup", "position": [0, 0, 50], "children": [
    { "name": "PickupPoint",
      "components": [ { "type": "BoxCollider", "size": [6, 2, 4], "isTrigger": true },
                      { "type": "GoodsPickup", "fade": "Fade", "controlbtns": "Controls", "Next_Point": "Checkpoint1",
                        "Goods": "../WaitingGoods", "pickposition": "../PickPlace",
                        "TruckGoods": ["Load1", "Load2", "Load3"] } ],
      "children": [ { "name": "PickupMarker" } ] },
    { "name": "PickPlace", "position": [5, 0, 10], "rotation": [0, 90, 0] },
    { "name": "WaitingGoods" } ] },
  { "name": "DropGroup", "position": [0, 0, -50], "children": [
    { "name": "DropPoint",
      "components": [ { "type": "BoxCollider", "size": [6, 2, 4], "isTrigger": true },
                      { "type": "DropPassengers_CT", "fade": "Fade", "controlbtns": "Controls",
                        "FinishParticle": "../FinishParticle", "goods": "../DropGoods",
                        "levelcompsound": "../CompleteSound", "Dropposition": "../DropPlace",
                        "TruckGoods": ["Load1", "Load2", "Load3"] } ],
      "children": [ { "name": "DropMarker" } ] },
    { "name": "DropPlace", "position": [-5, 0, -10], "rotation": [0, 180, 0] },
    { "name": "DropGoods", "active": false },
    { "name": "FinishParticle", "active": false },
    { "name": "CompleteSound", "active": false,
      "components": [ { "type": "AudioSource", "clip": "level_complete", "playOnAwake": true } ] } ] },
  )" + ManagerObjects();

// Position and rotation both have to match. The squared distance must stay under 1e-6, so the
// objects may be at most 0.001 units apart.
bool At(engine::GameObject& o, engine::GameObject& placement) {
  engine::Vec3 d = o.transform().position() - placement.transform().position();
  engine::Quat a = o.transform().rotation(), b = placement.transform().rotation();
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1. This assumes unit quaternions; the 1e-5 margin lets through a turn
  // of about half a degree.
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f && std::abs(std::abs(dot) - 1.0f) < 1e-5f;
}

// A village world with the scene above already loaded. Mode and level keys can still be written
// between construction and StartPlaying, as the drop tests do.
struct Level : VillageWorld {
  explicit Level(int bus = 1) {
    // The truck choice is stored before the scene loads, so a component that reads it on creation
    // already finds it.
    SetKey(keys::Bus, bus);
    Load(kLevel);
  }
  bool TruckAt(const std::string& placement) { return At(t.Object("Truck"), t.Object(placement)); }
  // Counts the running sequences of the whole world, not of one point, so 0 means that neither the
  // pickup nor the drop has anything under way.
  int sequences() { return t.world->sequences().runningSequences(); }
};

// --- what the points react to -----------------------------------------------------

class EitherPoint : public ::testing::TestWithParam<const char*> {};

// Runs once for each point. Both a collider that was never the player's and the real truck without
// its tag are sent in, and neither may start anything.
TEST_P(EitherPoint, IgnoresAnythingThatIsNotThePlayersTruck) {
  const std::string point = GetParam();
  const std::string marker = point == "PickupPoint" ? "PickupMarker" : "DropMarker";
  Level v;
  v.StartPlaying();
  // The truck keeps its body and collider and loses just the tag, so the tag alone decides whether
  // the point reacts.
  v.t.Object("Truck").SetTag("Untagged");
  v.Enter(point, "Cone");
  v.Enter(point, "Truck");
  EXPECT_EQ(v.sequences(), 0);
  EXPECT_TRUE(v.t.Get<engine::BoxCollider>(point).enabled());
  EXPECT_TRUE(v.Active(marker));
  EXPECT_FALSE(v.Kinematic("Truck"));
  // 12 s outlasts the 7 s pickup and the 9.8 s the drop needs to reach its completion panel, so a
  // sequence that had started late or silently would show here.
  v.t.Seconds(12);
  EXPECT_FALSE(v.Active("Fade"));
  EXPECT_FALSE(v.Active("CompletePanel"));
  EXPECT_TRUE(v.Active("PickupGroup"));
  EXPECT_FALSE(v.t.flags().goodsPickup.Pickupbool);
}

INSTANTIATE_TEST_SUITE_P(Points, EitherPoint, ::testing::Values("PickupPoint", "DropPoint"));

// --- pickup ---------------------------------------------------------------------

struct PickupTimes {
  // Expected frames follow from scaled seconds * 60 / timeScale. Loading at 3.5 s is frame 210 at
  // scale 1 and frame 420 at scale 0.5.
  double timeScale;
  int64_t fade, place, release, remove;  // frames after the entry
  friend std::ostream& operator<<(std::ostream& os, const PickupTimes& c) { return os << "time scale " << c.timeScale; }
};

class PickupSequence : public ::testing::TestWithParam<PickupTimes> {};

// 7 s of scaled time: fade at 1 s, truck placed and loaded at 3.5 s, control
// back at 6 s, pickup group gone and checkpoint count reset at 7 s.
TEST_P(PickupSequence, RunsItsStepsAtTheirScaledTimes) {
  const PickupTimes c = GetParam();
  // Truck 2 is chosen so that a load in the middle of the list is picked; Load1 and Load3 must
  // still be off at the end.
  Level v(2);
  v.StartPlaying();
  // Set after StartPlaying, because the manager writes the time scale itself on creation, at its
  // first frame and when the briefing is confirmed. An earlier value would be lost.
  v.t.world->time().SetTimeScale(c.timeScale);
  // Any value other than 0 would do: the reset in the last step can be seen only if the count
  // starts elsewhere.
  v.t.flags().checkpointController.Counter = 4;  // left over from an earlier route
  // Read before the entry, so all expected frames below are offsets from this one.
  const int64_t entry = v.frame();
  v.Enter("PickupPoint", "Truck");

  // These effects come with the entry itself, before the first wait: the truck is frozen and the
  // volume switched off, so the standing truck cannot enter again. The fade is still off because
  // it waits for the first second.
  EXPECT_TRUE(v.t.flags().goodsPickup.Pickupbool);
  EXPECT_TRUE(v.Kinematic("Truck"));
  EXPECT_FALSE(v.t.Get<engine::BoxCollider>("PickupPoint").enabled());
  EXPECT_FALSE(v.Active("PickupMarker"));
  EXPECT_FALSE(v.Active("Fade"));

  // The conditions are lambdas because they have to be evaluated at the target frame and not when
  // the list is built.
  v.ExpectAt(entry + c.fade, {{"fade", [&] { return v.Active("Fade"); }}});
  // Placing, loading and hiding the controls share one frame, 2.5 s after the fade came on, so the
  // jump of the truck happens behind the fade screen.
  v.ExpectAt(entry + c.place, {{"truck placed", [&] { return v.TruckAt("PickPlace"); }},
                               {"controls hidden", [&] { return !v.Active("Controls"); }},
                               {"goods taken", [&] { return !v.Active("WaitingGoods"); }},
                               {"truck 2 loaded", [&] { return v.Active("Load2"); }}});
  // Placing the truck must not release it. It stays frozen, and loading still counts as running,
  // until the next step 2.5 s later.
  EXPECT_TRUE(v.Kinematic("Truck"));
  EXPECT_TRUE(v.t.flags().goodsPickup.Pickupbool);
  // Everything the player needs to drive on comes back in one frame: controls, a clear screen, a
  // free truck and the next objective. The group itself stays for one more second.
  v.ExpectAt(entry + c.release, {{"controls back", [&] { return v.Active("Controls"); }},
                                 {"fade gone", [&] { return !v.Active("Fade"); }},
                                 {"truck free", [&] { return !v.Kinematic("Truck"); }},
                                 {"next objective", [&] { return v.Active("Checkpoint1"); }},
                                 {"loading over", [&] { return !v.t.flags().goodsPickup.Pickupbool; }}});
  // The pickup point is a child of PickupGroup, so this step hides the very object whose sequence
  // is running. The count still has to be reset in the same frame.
  v.ExpectAt(entry + c.remove, {{"group gone", [&] { return !v.Active("PickupGroup"); }},
                                {"count reset", [&] { return v.t.flags().checkpointController.Counter == 0; }}});
  EXPECT_EQ(v.sequences(), 0);
  EXPECT_FALSE(v.Active("Load1"));
  EXPECT_FALSE(v.Active("Load3"));
}

// Halving the time scale doubles every frame number: the 7 s sequence ends at 7 * 60 = 420 frames
// at scale 1 and at 840 frames at scale 0.5.
INSTANTIATE_TEST_SUITE_P(TimeScales, PickupSequence,
                         ::testing::Values(PickupTimes{1.0, 60, 210, 360, 420}, PickupTimes{0.5, 120, 420, 720, 840}));

// The sequence waits in scaled time, so the pause scale of 0.001 all but stops it, and it carries
// on from the same place after Resume.
TEST(Pickup, StandsStillBehindThePausePanel) {
  Level v;
  v.StartPlaying();
  v.Enter("PickupPoint", "Truck");
  v.manager().Pausebtn();
  v.t.Seconds(60);
  EXPECT_FALSE(v.Active("Fade")) << "60 s of real time are 0.06 s of game time";
  v.manager().Resume();
  // 0.06 s had already passed under the pause, so 7 more seconds at scale 1 reach 7.06 s, just
  // past the last step.
  v.t.Seconds(7);
  EXPECT_FALSE(v.Active("PickupGroup"));
}

// The truck drives in under its own physics and stops where it is.
TEST(Pickup, ATruckDrivingInStopsOnTheSpot) {
  Level v;
  v.StartPlaying();
  // The volume starts at z = 48 and the truck's front is 2 units ahead of its centre, so they
  // touch with the truck near z = 46. At an undiminished 20 units per second that takes about 2.3
  // s.
  v.t.Get<engine::Rigidbody>("Truck").SetVelocity({0, 0, 20});
  // Ends the loop after about 600 frames, or 10 s, so a truck that never arrives fails the
  // assertion below instead of hanging the test.
  int guard = 0;
  while (!v.t.flags().goodsPickup.Pickupbool && guard++ < 600) v.t.Frames(1);
  ASSERT_TRUE(v.t.flags().goodsPickup.Pickupbool) << "the truck never reached the point";
  engine::Vec3 stopped = v.t.Object("Truck").transform().position();
  // Half a second is well before the truck is placed at 3.5 s, so any movement seen here would be
  // leftover speed. At 20 units per second it would come to 10 units.
  v.t.Frames(30);
  EXPECT_NEAR(v.t.Object("Truck").transform().position().z, stopped.z, 1e-4);
  EXPECT_LT(stopped.z, 50.0f) << "stopped on entering, before the point's centre";
}

// The count left over from an earlier route would otherwise skip the first
// checkpoints on the way to the drop point.
TEST(Pickup, TheCheckpointsAfterAPickupCountFromTheFirst) {
  Level v;
  v.StartPlaying();
  // Set before the pickup, so the count of 1 expected in the log below can come only from a reset
  // to 0 followed by one checkpoint.
  v.t.flags().checkpointController.Counter = 2;
  v.Enter("PickupPoint", "Truck");
  v.t.Seconds(7);
  ASSERT_FALSE(v.Active("PickupGroup"));
  v.Enter("Checkpoint1", "Truck");
  // The text has to match the controller's log message letter for letter, odd capitals included.
  EXPECT_TRUE(v.t.world->log().Contains("Counter VAlue is : 1"));
  // Passing the first checkpoint shows the next one and hides itself, which proves that the route
  // is followed from its start.
  EXPECT_TRUE(v.Active("Checkpoint2"));
  EXPECT_FALSE(v.Active("Checkpoint1"));
}

// --- the goods load of each truck ------------------------------------------------

struct LoadCase {
  // 1 to 3 select one of the three loads; 0 and 4 lie just outside that range on either side.
  int bus;
  const char* load;  // the chosen truck's load, or "" for none
  friend std::ostream& operator<<(std::ostream& os, const LoadCase& c) { return os << "Bus " << c.bus; }
};

class TruckLoad : public ::testing::TestWithParam<LoadCase> {};

// A bus without a load must not stop the sequence: the next checkpoint still appears and the group
// still goes.
TEST_P(TruckLoad, ThePickupLoadsOnlyTheChosenTrucksGoodsAndGoesOnWithoutAny) {
  const LoadCase c = GetParam();
  Level v(c.bus);
  v.StartPlaying();
  v.Enter("PickupPoint", "Truck");
  // 0.1 s beyond the last step at 7 s, as this test cares about the outcome and not the exact
  // frame.
  v.t.Seconds(7.1);
  for (const char* load : {"Load1", "Load2", "Load3"}) EXPECT_EQ(v.Active(load), std::string(load) == c.load) << load;
  EXPECT_TRUE(v.Active("Checkpoint1"));
  EXPECT_FALSE(v.Active("PickupGroup"));
}

// The mirror image of the pickup test: all loads start visible, and the chosen one alone
// disappears.
TEST_P(TruckLoad, TheDropUnloadsOnlyTheChosenTrucksGoodsAndGoesOnWithoutAny) {
  const LoadCase c = GetParam();
  Level v(c.bus);
  // All three are shown first, so a load that is hidden by mistake can be told from one that was
  // never on.
  for (const char* load : {"Load1", "Load2", "Load3"}) v.t.Object(load).SetActive(true);
  v.StartPlaying();
  v.Enter("DropPoint", "Truck");
  // Unloading happens at 3.3 s and the view turns at 5.8 s, so both are over by now, while
  // completion at 9.8 s is still to come.
  v.t.Seconds(5.9);
  for (const char* load : {"Load1", "Load2", "Load3"}) EXPECT_EQ(v.Active(load), std::string(load) != c.load) << load;
  EXPECT_TRUE(v.Active("DropGoods"));
  // Brings the total to 9.9 s, just past the completion at 9.8 s.
  v.t.Seconds(4);
  EXPECT_TRUE(v.Active("CompletePanel"));
}

INSTANTIATE_TEST_SUITE_P(Trucks, TruckLoad,
                         ::testing::Values(LoadCase{1, "Load1"}, LoadCase{2, "Load2"}, LoadCase{3, "Load3"},
                                           LoadCase{0, ""}, LoadCase{4, ""}));

// --- drop -----------------------------------------------------------------------

struct DropTimes {
  // Affects just the steps up to the slow motion. From there on the drop sets its own scale.
  double priorTimeScale;
  // Only fade and place scale with the prior value: 3.3 s is frame 198 at scale 1 and 396 at 0.5.
  // The gaps that follow are the same in both rows, 150, 240 and 1200 frames.
  int64_t fade, place, view, complete, viewReleased;  // frames after the entry
  friend std::ostream& operator<<(std::ostream& os, const DropTimes& c) {
    return os << "prior time scale " << c.priorTimeScale;
  }
};

class DropSequence : public ::testing::TestWithParam<DropTimes> {};

// At a prior time scale of 1: fade at 1 s, slow motion from 3.3 s; 1 s of scaled
// time at 0.4 is 2.5 s (150 frames), 1.6 s is 4 s (240 frames); after
// LevelComplete (time scale 0.0001) the 0.002 s hold lasts 20 s (1200 frames).
TEST_P(DropSequence, RunsItsStepsAtTheirScaledTimesAndCompletesTheLevelOnce) {
  const DropTimes c = GetParam();
  Level v(3);
  v.t.Object("Load3").SetActive(true);
  // Completion unlocks and pays in modes 1 and 2 alone, so without a village mode the checks on
  // coins and unlocks would have nothing to see.
  v.SetKey(keys::Mode, 1);
  v.SetKey(keys::CurrentLvlBus, 5);  // beyond the unlock count: every completion would pay
  v.StartPlaying();
  EXPECT_TRUE(v.t.flags().dropPassengers.dropboolcheck) << "a waiting drop point counts as unloading";
  v.t.world->time().SetTimeScale(c.priorTimeScale);
  const int64_t entry = v.frame();
  v.Enter("DropPoint", "Truck");

  EXPECT_TRUE(v.Kinematic("Truck"));
  EXPECT_FALSE(v.t.Get<engine::BoxCollider>("DropPoint").enabled());
  EXPECT_FALSE(v.Active("DropMarker"));
  EXPECT_TRUE(v.t.Get<DropPassengers_CT>("DropPoint").triggercheck);

  v.ExpectAt(entry + c.fade, {{"fade", [&] { return v.Active("Fade"); }}});
  // The truck is moved and unloaded in the frame that starts the slow motion. The scale becomes
  // 0.4 whatever it was before, which is why the later gaps do not depend on the prior scale.
  v.ExpectAt(entry + c.place, {{"slow motion", [&] { return v.timeScale() == 0.4f; }},
                               {"truck placed", [&] { return v.TruckAt("DropPlace"); }},
                               {"controls hidden", [&] { return !v.Active("Controls"); }},
                               {"load off the truck", [&] { return !v.Active("Load3"); }},
                               {"goods at the point", [&] { return v.Active("DropGoods"); }},
                               {"arrival effect", [&] { return v.Active("FinishParticle"); }}});
  // dropboolcheck has been true since the level started and falls here, not at the moment the
  // goods change place.
  v.ExpectAt(entry + c.view, {{"unloading view", [&] { return v.t.vehicleFlags().followCamera.cameradrop; }},
                              {"fade gone", [&] { return !v.Active("Fade"); }},
                              {"completion sound", [&] { return v.Active("CompleteSound"); }},
                              {"unloading over", [&] { return !v.t.flags().dropPassengers.dropboolcheck; }}});
  // Nothing else has to start the clip: the source plays on awake, so activating its object is
  // enough.
  EXPECT_TRUE(v.t.Get<engine::AudioSource>("CompleteSound").isPlaying());
  v.ExpectAt(entry + c.complete, {{"completion panel", [&] { return v.Active("CompletePanel"); }},
                                  {"completion time scale", [&] { return v.timeScale() == 0.0001f; }},
                                  {"unlocked", [&] { return v.Key(keys::UnlockBus) == 1; }}});
  // The view is held beyond completion and let go by the sequence's last step, so the sequence has
  // to outlive LevelComplete.
  v.ExpectAt(entry + c.viewReleased, {{"view released", [&] { return !v.t.vehicleFlags().followCamera.cameradrop; }}});

  EXPECT_EQ(v.sequences(), 0);
  // 30 s at the completion scale are 0.003 s of game time, more than the whole 0.002 s hold, so a
  // repeated step would have had time to run.
  v.t.Seconds(30);
  EXPECT_EQ(v.Key(keys::UnlockBus), 1) << "LevelComplete ran once";
  // A second completion would show: level 5 is still beyond the unlock count of 1, so it would
  // raise the count to 2 and pay another 2500.
  EXPECT_EQ(v.Key(keys::Cash), 2500);
  EXPECT_TRUE(v.Kinematic("Truck")) << "the truck stays where it was unloaded";
}

// The second row traced: 1 s / 0.5 is frame 120 and 3.3 s / 0.5 is 396, then 396 + 150 = 546, +
// 240 = 786 and + 1200 = 1986.
INSTANTIATE_TEST_SUITE_P(TimeScales, DropSequence,
                         ::testing::Values(DropTimes{1.0, 60, 198, 348, 588, 1788},
                                           DropTimes{0.5, 120, 396, 546, 786, 1986}));

TEST(Drop, EnteringASecondTimeDoesNothing) {
  Level v;
  v.SetKey(keys::Mode, 1);
  // With the level beyond the unlock count, two sequences would mean two payments, so the coins
  // reveal a double entry.
  v.SetKey(keys::CurrentLvlBus, 5);
  v.StartPlaying();
  v.Enter("DropPoint", "Truck");
  // 1.5 s in, the fade is on but the truck is not yet placed, so the first sequence is in the
  // middle of its run.
  v.t.Frames(90);
  // Even with the volume switched back on, the point has been entered.
  v.t.Get<engine::BoxCollider>("DropPoint").SetEnabled(true);
  v.Enter("DropPoint", "Truck");
  EXPECT_EQ(v.sequences(), 1);
  // Long enough for the first sequence to finish, which takes 1788 frames or 29.8 s, and for a
  // second one to show its effects.
  v.t.Seconds(40);
  EXPECT_EQ(v.Key(keys::UnlockBus), 1);
  EXPECT_EQ(v.Key(keys::Cash), 2500);
}

// The flag is cleared by the view step at 5.8 s. Leaving at 4 s means that step has not run, and
// Home does not clear the flag in its place.
TEST(Drop, LeavingTheLevelMidUnloadLeavesTheFlagsAsTheyWere) {
  Level v;
  v.StartPlaying();
  v.Enter("DropPoint", "Truck");
  v.t.Seconds(4);  // slow motion, view not yet turned
  ASSERT_TRUE(v.t.flags().dropPassengers.dropboolcheck);
  v.manager().Home();
  // Home asks for the menu scene; the change is visible after the next frame.
  v.t.Frames(1);
  ASSERT_EQ(v.t.world->scenes().activeBuildIndex(), 1);
  EXPECT_TRUE(v.t.flags().dropPassengers.dropboolcheck);
  // The drop had slowed the world to 0.4, so a scale of 1 shows that Home puts it back.
  EXPECT_FLOAT_EQ(v.timeScale(), 1.0f);
}

}  // namespace
