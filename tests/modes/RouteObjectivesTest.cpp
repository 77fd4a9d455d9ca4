// Checkpoint chains, the driving finish point and barriers, with the truck's
// arrivals raised as trigger events.

#include <gtest/gtest.h>

#include <string>

#include "ModesSupport.h"
#include "platform/engine/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/SessionFlags.h"

using modes_support::CountLines;
using modes_support::ErrorLines;
using testing_support::TestWorld;

namespace {

// Each scene here gets these two bodies, alike but for their tags, so a test can tell "reacts to
// the truck" from "reacts to anything with a collider". They stand hundreds of metres from the
// triggers, so no arrival happens by itself and each one comes from Driven::Arrive. The text ends
// in a comma because further objects are appended to it.
const char* kTruckAndStranger = R"(
  { "name": "Truck", "tag": "Player", "position": [0, 0, -500],
    "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [2, 2, 5] } ] },
  { "name": "Stranger", "tag": "cars", "position": [0, 0, -600],
    "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] },)";

// A route called `route` of `n` checkpoints, the first shown.
std::string Route(const std::string& route, int n, int z) {
  // Every checkpoint gets the same full list, its own name included: for route "A" and n = 3 it is
  // "A0", "A1", "A2".
  std::string list;
  for (int i = 0; i < n; ++i) list += (i ? ", \"" : "\"") + route + std::to_string(i) + "\"";
  std::string s;
  // Checkpoint i stands at x = 50 * i, and only number 0 starts active, so a later one appears
  // only when something shows it.
  for (int i = 0; i < n; ++i)
    s += R"({ "name": ")" + route + std::to_string(i) + R"(", "active": )" + (i == 0 ? "true" : "false") +
         R"(, "position": [)" + std::to_string(i * 50) + ", 0, " + std::to_string(z) +
         R"(], "components": [ { "type": "BoxCollider", "isTrigger": true },
           { "type": "CheckpointController", "checkpoints": [)" + list + "] } ] },";
  return s;
}

struct Driven {
  TestWorld t;
  // The frame after loading lets the components start before a test changes flags or raises
  // events.
  explicit Driven(const std::string& objects) {
    t.Load(modes_support::Scene(kTruckAndStranger + objects));
    t.Frames(1);
  }
  // A frame first: a checkpoint just shown takes its route's length in its Start.
  void Arrive(const std::string& at, const std::string& who = "Truck") {
    t.Frames(1);
    // The event goes straight to the object at `at`; the truck itself never moves. `who` must have
    // a collider, since the pointer is dereferenced unchecked.
    t.world->SendTriggerEnter(t.Object(at), *t.Object(who).GetComponent<engine::Collider>());
  }
  bool Active(const std::string& name) { return t.Object(name).activeSelf(); }
};

// The count is raised first and then used as the index of the checkpoint to show: A0 makes it 1
// and shows A1, A1 makes it 2 and shows A2. A2 makes it 3, which is the list's size, so nothing is
// shown and no error is logged.
TEST(CheckpointController, PassingARouteCountsUpShowsEachNextCheckpointAndNothingAfterTheLast) {
  Driven d(Route("A", 3, 0));
  d.Arrive("A0");
  EXPECT_FALSE(d.Active("A0"));
  EXPECT_TRUE(d.Active("A1"));
  d.Arrive("A1");
  EXPECT_TRUE(d.Active("A2"));
  d.Arrive("A2");
  EXPECT_FALSE(d.Active("A2"));
  EXPECT_FALSE(d.Active("A0"));
  EXPECT_FALSE(d.Active("A1"));
  EXPECT_EQ(d.t.flags().checkpointController.Counter, 3);
  for (int n : {1, 2, 3}) EXPECT_EQ(CountLines(d.t, "Counter VAlue is : " + std::to_string(n)), 1) << n;
  EXPECT_TRUE(ErrorLines(d.t).empty());
}

TEST(CheckpointController, APassedCheckpointIgnoresTheTruckEvenWhenShownAgainAndOnlyTheTruckCounts) {
  Driven d(Route("A", 3, 0));
  d.Arrive("A0", "Stranger");
  EXPECT_TRUE(d.Active("A0"));
  EXPECT_EQ(d.t.flags().checkpointController.Counter, 0);
  d.Arrive("A0");
  // Showing A0 again by hand proves that it remembers being passed: the second arrival neither
  // counts nor hides it.
  d.t.Object("A0").SetActive(true);
  d.Arrive("A0");
  EXPECT_EQ(d.t.flags().checkpointController.Counter, 1);
  EXPECT_TRUE(d.Active("A0"));
}

// Nothing resets the count between routes but the village pickup, so a second
// route goes on from the first one's count.
TEST(CheckpointController, ASecondRouteWithoutAPickupGoesOnFromTheOldCount) {
  // Route A leaves the count at 2, so B0 makes it 3 and shows element 3 of B's own list, passing
  // over B1 and B2. B3 then makes it 4, the size of that list, and the route ends without an
  // error.
  Driven d(Route("A", 2, 0) + Route("B", 4, 300));
  d.Arrive("A0");
  d.Arrive("A1");
  d.Arrive("B0");
  EXPECT_EQ(d.t.flags().checkpointController.Counter, 3);
  EXPECT_FALSE(d.Active("B1"));
  EXPECT_FALSE(d.Active("B2"));
  EXPECT_TRUE(d.Active("B3")) << "the element after the old count";
  d.Arrive("B3");
  EXPECT_EQ(d.t.flags().checkpointController.Counter, 4);
  EXPECT_TRUE(ErrorLines(d.t).empty());
}

TEST(CheckpointController, ACountBeyondTheRouteShowsNothing) {
  Driven d(Route("A", 3, 0));
  // The arrival turns 7 into 8, far past the three elements. A0 is still hidden as passed, but no
  // other checkpoint takes its place.
  d.t.flags().checkpointController.Counter = 7;
  d.Arrive("A0");
  EXPECT_FALSE(d.Active("A1"));
  EXPECT_FALSE(d.Active("A2"));
  EXPECT_FALSE(d.Active("A0"));
}

TEST(CheckpointController, ANegativeCountSetFromOutsideIsReportedNotReadOutOfTheList) {
  Driven d(Route("A", 3, 0));
  // The arrival still counts, from -5 to -4, and logs the new value; the negative index gives one
  // error line.
  d.t.flags().checkpointController.Counter = -5;
  d.Arrive("A0");
  EXPECT_EQ(ErrorLines(d.t).size(), 1u);
  EXPECT_EQ(CountLines(d.t, "Counter VAlue is : -4"), 1);
}

// The fireworks start inactive, so finding them active later shows that the finish point set them
// off.
const char* kFinish = R"(
  { "name": "Fireworks", "active": false },
  { "name": "Finish", "position": [300, 0, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [8, 2, 4] },
                    { "type": "FinishPointTransport", "Fireworks": "Fireworks" } ] },)";

TEST(FinishPointTransport, TheTruckStopsTheFireworksGoOffAndTheLevelIsCompletedASecondLater) {
  Driven d(kFinish);
  d.Arrive("Finish");
  EXPECT_TRUE(d.t.Get<engine::Rigidbody>("Truck").isKinematic());
  EXPECT_TRUE(d.Active("Fireworks"));
  // The finish point's own trigger box is switched off on arrival, while the stranger in the next
  // test leaves it on.
  EXPECT_FALSE(d.t.Get<engine::BoxCollider>("Finish").enabled());
  // Arrive runs its frame before the event, so the wait starts here: 59 frames fall short of the
  // second and the 60th completes it.
  d.t.Frames(59);
  EXPECT_FALSE(d.t.flags().drivingMode.dropBool);
  d.t.Frames(1);
  EXPECT_TRUE(d.t.flags().drivingMode.dropBool);
  // Each mode has its own dropBool, and this finish point may raise only the driving one.
  EXPECT_FALSE(d.t.flags().arcadeMode.dropBool);
  EXPECT_FALSE(d.t.flags().transportMode.dropBool);
}

TEST(FinishPointTransport, OnlyTheTruckFinishesAndThePauseHoldsTheCompletionBack) {
  Driven d(kFinish);
  d.Arrive("Finish", "Stranger");
  EXPECT_TRUE(d.t.Get<engine::BoxCollider>("Finish").enabled());
  EXPECT_FALSE(d.t.Get<engine::Rigidbody>("Stranger").isKinematic());
  EXPECT_FALSE(d.Active("Fireworks"));

  // The stranger's visit must not have used up the finish point, so the truck arrives at the same
  // one.
  d.Arrive("Finish");
  // The delay runs on scaled time. At 0.01 a frame adds a hundredth of its usual share, so 60
  // frames become 6000 and frame 5999 is still too early.
  d.t.world->time().SetTimeScale(0.01);
  d.t.Frames(5999);
  EXPECT_FALSE(d.t.flags().drivingMode.dropBool);
  d.t.Frames(1);
  EXPECT_TRUE(d.t.flags().drivingMode.dropBool);
}

TEST(FinishPointTransport, TheDrivingSessionCompletesOnceTheFinishPointReportsIt) {
  TestWorld t;
  // The level number is stored before loading so that the session finds it when it starts; Driven
  // would load too early for that.
  t.store->SetInt("CurrentLvl_Drive", 2);
  t.Load(modes_support::Scene(modes_support::SessionObjects("Driving_Trans_Mode", false, true, false) +
                              kTruckAndStranger + kFinish));
  t.Frames(1);
  t.world->SendTriggerEnter(t.Object("Finish"), t.Get<engine::BoxCollider>("Truck"));
  t.Frames(60);
  EXPECT_EQ(t.store->GetInt("Cash"), 0) << "the flag is raised after the frame's poll";
  // Frame 60 raises the flag after the session has polled it, so the reward is paid one frame
  // later, in frame 61.
  t.Frames(1);
  EXPECT_EQ(t.store->GetInt("Cash"), 1000);
  // The complete panel and the level's saved mark come later than the cash, and 151 frames, just
  // over two and a half seconds, are enough for both.
  t.Frames(151);
  EXPECT_TRUE(t.Object("CompletePanel").activeSelf());
  EXPECT_EQ(t.store->GetInt("Drive_lvl2"), 1);
}

// The sensor is a separate object whose box spans z -8 to -4, ahead of the boom at z 0. The boom's
// animator starts disabled and names the boom itself as the collider to switch off when its
// one-second swing ends.
const char* kBarrier = R"(
  { "name": "Boom", "position": [200, 0, 0],
    "components": [ { "type": "BoxCollider", "size": [6, 1, 0.5] },
                    { "type": "Animator", "enabled": false, "rotateTo": [0, 0, 80], "duration": 1,
                      "collidersOffAtEnd": ["Boom"] } ] },
  { "name": "BoomSensor", "position": [200, 0, -6],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [6, 2, 4] },
                    { "type": "HurdleUnlock", "hurdleAnim": "Boom" } ] },)";

TEST(HurdleUnlock, TheTruckOpensTheBarrierAndAnythingElseLeavesItShut) {
  Driven d(kBarrier);
  d.Arrive("BoomSensor", "Stranger");
  // Ninety frames outlast the one-second swing, so a barrier wrongly opened by the stranger would
  // have lost its collider by now.
  d.t.Frames(90);
  EXPECT_FALSE(d.t.Get<engine::Animator>("Boom").enabled());
  EXPECT_TRUE(d.t.Get<engine::BoxCollider>("Boom").enabled());

  d.Arrive("BoomSensor");
  EXPECT_TRUE(d.t.Get<engine::Animator>("Boom").enabled());
  // Sixty frames cover the swing and one more lets its end take effect.
  d.t.Frames(61);
  EXPECT_FALSE(d.t.Get<engine::BoxCollider>("Boom").enabled()) << "swung open, no longer in the way";
}

}  // namespace
