// Bodies, colliders and their events on the Box2D world: enter once, stay on
// every step while touching, exit once; triggers pass through, solids push.

#include <gtest/gtest.h>

#include <algorithm>

#include "Probes.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using probes::Journal;
using testing_support::TestWorld;

namespace {

// A truck-sized box driving along +z through a trigger "Bay" into a "Wall".
const char* kLane = R"({ "name": "lane", "objects": [
  { "name": "Truck", "tag": "Player", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 2000, "linearDamping": 0, "angularDamping": 0 },
                    { "type": "BoxCollider", "size": [2, 2, 4] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ],
    "children": [ { "name": "Sensor", "position": [0, 0, 3],
                    "components": [ { "type": "BoxCollider", "size": [2, 1, 1], "isTrigger": true },
                                    { "type": "LifecycleProbe", "recordUpdates": false } ] } ] },
  { "name": "Bay", "position": [0, 0, 10],
    "components": [ { "type": "BoxCollider", "size": [4, 1, 2], "isTrigger": true },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] },
  { "name": "Wall", "position": [0, 0, 30],
    "components": [ { "type": "BoxCollider", "size": [10, 2, 1] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] } ] })";

int Count(const std::string& entry) { return int(std::count(Journal().begin(), Journal().end(), entry)); }

TEST(Physics, ATriggerReportsEnterOnceStayWhileInsideAndExitOnceToBothSides) {
  TestWorld t;
  t.Load(kLane);
  auto& body = t.Get<engine::Rigidbody>("Truck");
  t.Frames(1);
  Journal().clear();
  body.SetVelocity({0, 0, 10});
  t.Seconds(1.8);  // the truck (4 m long) passes the 2 m bay at 10 m/s
  EXPECT_EQ(Count("Truck.TriggerEnter:Bay"), 1);
  EXPECT_EQ(Count("Bay.TriggerEnter:Truck"), 1);
  EXPECT_EQ(Count("Truck.TriggerExit:Bay"), 1);
  EXPECT_EQ(Count("Bay.TriggerExit:Truck"), 1);
  // Overlap of 6 m at 10 m/s: 0.6 s, 30 fixed steps; the first is the enter.
  EXPECT_NEAR(Count("Truck.TriggerStay:Bay"), 29, 1);
  // The trigger did not slow the truck.
  EXPECT_NEAR(body.velocity().z, 10.0f, 1e-3);
  // The child sensor reports to its own object, not to the truck's.
  EXPECT_EQ(Count("Sensor.TriggerEnter:Bay"), 1);
  EXPECT_EQ(Count("Truck.TriggerEnter:Sensor"), 0);
  // Enter comes before the first stay.
  auto enter = std::find(Journal().begin(), Journal().end(), "Truck.TriggerEnter:Bay");
  auto stay = std::find(Journal().begin(), Journal().end(), "Truck.TriggerStay:Bay");
  EXPECT_LT(enter, stay);
}

TEST(Physics, ASolidBodyStopsTheTruckAndReportsTheContact) {
  TestWorld t;
  t.Load(kLane);
  auto& body = t.Get<engine::Rigidbody>("Truck");
  t.Frames(1);
  Journal().clear();
  body.SetVelocity({0, 0, 15});
  t.Seconds(3);
  EXPECT_EQ(Count("Truck.CollisionEnter:Wall"), 1);
  EXPECT_EQ(Count("Wall.CollisionEnter:Truck"), 1);
  EXPECT_LT(t.Object("Truck").transform().position().z, 30 - 0.5f - 2 + 0.1f);
}

// A crash must not bounce the truck back off the wall: it would drive back
// into it, and every new touch of an obstacle is a hit.
TEST(Physics, ABodyThatMeetsAWallStaysAgainstItInsteadOfBouncingBack) {
  for (float speed : {3.0f, 9.0f, 20.0f}) {
    SCOPED_TRACE("at " + std::to_string(speed) + " m/s");
    TestWorld t;
    t.Load(kLane);
    auto& body = t.Get<engine::Rigidbody>("Truck");
    t.Frames(1);
    body.SetVelocity({0, 0, speed});
    t.Seconds(30.0 / speed);  // well past the impact
    float againstWall = 30 - 0.5f - 2;
    EXPECT_GT(t.Object("Truck").transform().position().z, againstWall - 0.05f);
    EXPECT_GT(body.velocity().z, -0.05f) << "bounced back";
  }
}

// A truck pressed against a wall drifts off it by a hair as it pivots or
// scrapes along it, and swings its tail back onto it after a glancing crash;
// the touch goes on until the two are a hand's width apart.
struct Parting {
  float by;       // m the truck is put back from the wall
  bool touching;  // still touching there
};

void PrintTo(const Parting& p, std::ostream* os) { *os << "put back by " << p.by << " m"; }

class PartingFromAWall : public ::testing::TestWithParam<Parting> {};

TEST_P(PartingFromAWall, EndsTheTouchOnlyWhenTheShapesArePlainlyApart) {
  TestWorld t;
  t.Load(kLane);
  auto& body = t.Get<engine::Rigidbody>("Truck");
  engine::GameObject& truck = t.Object("Truck");
  t.Frames(1);
  Journal().clear();
  body.SetVelocity({0, 0, 5});
  t.Seconds(6);
  ASSERT_EQ(Count("Truck.CollisionEnter:Wall"), 1);
  body.SetVelocity({});
  engine::Vec3 at = truck.transform().position();
  truck.transform().SetPosition(at - engine::Vec3{0, 0, GetParam().by});
  int staysBefore = Count("Wall.CollisionStay:Truck");
  t.Frames(30);
  EXPECT_EQ(Count("Truck.CollisionExit:Wall"), GetParam().touching ? 0 : 1);
  EXPECT_EQ(Count("Wall.CollisionExit:Truck"), GetParam().touching ? 0 : 1);
  // Every step of the half second (25): still touching, or not at all.
  EXPECT_EQ(Count("Wall.CollisionStay:Truck") - staysBefore, GetParam().touching ? 25 : 0);
  // Back against it: a new touch only after a real parting.
  body.SetVelocity({0, 0, 1});
  t.Seconds(3);
  EXPECT_EQ(Count("Truck.CollisionEnter:Wall"), GetParam().touching ? 1 : 2);
  EXPECT_EQ(Count("Wall.CollisionEnter:Truck"), GetParam().touching ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Gaps, PartingFromAWall,
                         ::testing::Values(Parting{0.02f, true}, Parting{0.15f, true}, Parting{0.3f, false},
                                           Parting{2.0f, false}),
                         [](const auto& info) { return std::to_string(int(info.param.by * 100)) + "cm"; });

TEST(Physics, AKinematicBodyIsNoLongerMovedButCanBePlacedAndTriggersItsNewSpot) {
  TestWorld t;
  t.Load(kLane);
  auto& body = t.Get<engine::Rigidbody>("Truck");
  t.Frames(1);
  body.SetVelocity({0, 0, 5});
  t.Frames(10);
  body.SetKinematic(true);
  float stoppedAt = t.Object("Truck").transform().position().z;
  t.Frames(30);
  EXPECT_FLOAT_EQ(t.Object("Truck").transform().position().z, stoppedAt);
  body.SetKinematic(false);
  Journal().clear();
  t.Object("Truck").transform().SetPosition({0, 0, 10});  // placed onto the bay
  t.Frames(2);
  EXPECT_EQ(Count("Bay.TriggerEnter:Truck"), 1);
  EXPECT_NEAR(t.Object("Truck").transform().position().z, 10.0f, 1e-3);
}

TEST(Physics, SwitchingAColliderOffRemovesItSilentlyAndInactiveObjectsTakeNoPart) {
  TestWorld t;
  t.Load(kLane);
  auto& body = t.Get<engine::Rigidbody>("Truck");
  t.Frames(1);
  t.Get<engine::BoxCollider>("Bay").SetEnabled(false);
  t.Object("Wall").SetActive(false);
  Journal().clear();
  body.SetVelocity({0, 0, 20});
  t.Seconds(2.5);
  EXPECT_EQ(Count("Truck.TriggerEnter:Bay"), 0);
  EXPECT_EQ(Count("Truck.CollisionEnter:Wall"), 0);
  EXPECT_GT(t.Object("Truck").transform().position().z, 40);
}

TEST(Physics, TurningTheBodyTurnsItsObjectAboutTheVerticalAxis) {
  TestWorld t;
  t.Load(kLane);
  auto& body = t.Get<engine::Rigidbody>("Truck");
  t.Frames(1);
  body.SetAngularVelocity(90);  // degrees per second, +z turning towards +x
  t.Seconds(0.5);
  EXPECT_NEAR(t.Object("Truck").transform().rotation().YawDegrees(), 45, 1.0);
  // The child sensor turned with it: it now sits ahead and to the right (+x).
  engine::Vec3 sensor = t.Object("Sensor").transform().position();
  EXPECT_GT(sensor.x, 1.5f);
  EXPECT_GT(sensor.z, 1.5f);
}

// A truck standing with its rear sensor on a cone and its body in a bay, and a
// wall it leans against: what a parked truck touches when its level ends.
const char* kParked = R"({ "name": "parked", "objects": [
  { "name": "Truck", "tag": "Player", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 2000 },
                    { "type": "BoxCollider", "size": [2, 2, 4] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ],
    "children": [ { "name": "Sensor", "position": [0, 0, -3],
                    "components": [ { "type": "BoxCollider", "size": [2, 1, 2], "isTrigger": true },
                                    { "type": "LifecycleProbe", "recordUpdates": false } ] } ] },
  { "name": "Cone", "position": [0, 0, -3.5],
    "components": [ { "type": "BoxCollider", "size": [0.5, 1, 0.5] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] },
  { "name": "Bay", "position": [0, 0, 0],
    "components": [ { "type": "BoxCollider", "size": [4, 1, 3.6], "isTrigger": true },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] },
  { "name": "Wall", "position": [1.49, 0, 0],
    "components": [ { "type": "BoxCollider", "size": [1, 2, 3] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] } ] })";

int Exits() {
  return int(std::count_if(Journal().begin(), Journal().end(),
                           [](const std::string& e) { return e.find("Exit:") != std::string::npos; }));
}

// Makes its own object's body kinematic when something enters its trigger: a
// level point that holds the truck from inside the event.
class HoldOnEnter : public engine::Behaviour {
  TRUCK_COMPONENT(HoldOnEnter)
 public:
  void OnTriggerEnter(engine::Collider&) override {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  }
};
TRUCK_REGISTER(HoldOnEnter)

TEST(Physics, SwitchingABodyBetweenDynamicAndKinematicKeepsItsOverlapsUntilTheCollidersPart) {
  for (bool fromItsOwnEvent : {false, true}) {
    SCOPED_TRACE(fromItsOwnEvent ? "held from its enter event" : "held between frames");
    TestWorld t;
    t.Load(kParked);
    auto& body = t.Get<engine::Rigidbody>("Truck");
    if (fromItsOwnEvent) t.Object("Truck").AddComponent<HoldOnEnter>();
    Journal().clear();
    t.Frames(2);
    EXPECT_EQ(Count("Sensor.TriggerEnter:Cone"), 1);
    EXPECT_EQ(Count("Truck.TriggerEnter:Bay"), 1);
    EXPECT_EQ(Count("Truck.CollisionEnter:Wall"), 1);
    body.SetKinematic(true);
    ASSERT_TRUE(body.isKinematic());
    Journal().clear();
    t.Frames(30);
    EXPECT_EQ(Exits(), 0);
    // Every fixed step still reports the overlaps: half a second, 25 steps.
    EXPECT_EQ(Count("Sensor.TriggerStay:Cone"), 25);
    EXPECT_EQ(Count("Cone.TriggerStay:Sensor"), 25);
    EXPECT_EQ(Count("Bay.TriggerStay:Truck"), 25);
    EXPECT_EQ(Count("Truck.CollisionStay:Wall"), 25);
    body.SetKinematic(false);
    t.Frames(30);
    body.SetKinematic(true);
    t.Frames(30);
    EXPECT_EQ(Exits(), 0);
    EXPECT_EQ(Count("Sensor.TriggerEnter:Cone") + Count("Truck.TriggerEnter:Bay") + Count("Truck.CollisionEnter:Wall"), 0);
    // Placed away while still held: the colliders part, and each side hears it once.
    Journal().clear();
    t.Object("Truck").transform().SetPosition({-20, 0, 0});
    t.Frames(3);
    for (const char* exit : {"Sensor.TriggerExit:Cone", "Cone.TriggerExit:Sensor", "Truck.TriggerExit:Bay",
                             "Bay.TriggerExit:Truck", "Truck.CollisionExit:Wall", "Wall.CollisionExit:Truck"})
      EXPECT_EQ(Count(exit), 1) << exit;
    EXPECT_EQ(Exits(), 6);
    t.Frames(10);
    EXPECT_EQ(Exits(), 6) << "told once";
  }
}

// Moves the object it names when the frame count reaches `atFrame`.
class Mover : public engine::Behaviour {
  TRUCK_COMPONENT(Mover)
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec3 to;
  int atFrame = 0;
  void Update() override {
    if (++frames_ == atFrame) target->transform().SetPosition(to);
  }
  static void Describe(engine::Schema<Mover>& s) {
    s.Field("target", &Mover::target).Field("to", &Mover::to).Field("atFrame", &Mover::atFrame);
  }

 private:
  int frames_ = 0;
};
TRUCK_REGISTER(Mover)

// A wall beside the lane, on a post that hangs from a frame further off: a script
// puts one of them across the lane before the truck gets there.
const char* kGate = R"({ "name": "gate", "objects": [
  { "name": "Truck", "tag": "Player", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 2000, "linearDamping": 0, "angularDamping": 0 },
                    { "type": "BoxCollider", "size": [2, 2, 4] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] },
  { "name": "Frame", "position": [60, 0, 15] },
  { "name": "Post", "position": [30, 0, 15],
    "children": [ { "name": "Wall", "components": [ { "type": "BoxCollider", "size": [10, 2, 1] },
                                                    { "type": "LifecycleProbe", "recordUpdates": false } ] } ] },
  { "name": "Script", "components": [ { "type": "Mover", "atFrame": 5 } ] } ] })";

TEST(Physics, StaticCollidersThatAScriptMovesStillCollide) {
  struct Case {
    const char* moves;
    const char* target;
    engine::Vec3 to;
    bool underFrame;  // the wall put under Frame first
  };
  for (const Case& c : {Case{"the wall itself", "Wall", {0, 0, 15}, false},
                        Case{"the post it hangs from", "Post", {0, 0, 15}, false},
                        Case{"the frame it was moved under", "Frame", {30, 0, 15}, true}}) {
    SCOPED_TRACE(c.moves);
    TestWorld t;
    t.Load(kGate);
    t.Frames(1);
    if (c.underFrame) t.Object("Wall").SetParent(&t.Object("Frame"));
    auto& mover = t.Get<Mover>("Script");
    mover.target = &t.Object(c.target);
    mover.to = c.to;
    Journal().clear();
    t.Get<engine::Rigidbody>("Truck").SetVelocity({0, 0, 10});
    t.Seconds(3);
    EXPECT_EQ(Count("Truck.CollisionEnter:Wall"), 1);
    EXPECT_EQ(Count("Wall.CollisionEnter:Truck"), 1);
    EXPECT_NEAR(t.Object("Wall").transform().position().x, 0, 1e-4);
    EXPECT_LT(t.Object("Truck").transform().position().z, 15 - 0.5f - 2 + 0.1f) << "stopped by the wall";
  }
}

TEST(Physics, AStaticTriggerMovedOntoATruckAtRestIsEnteredAndLeft) {
  TestWorld t;
  t.Load(kLane);
  t.Seconds(2);  // long enough for the truck's body to fall asleep
  Journal().clear();
  t.Object("Bay").transform().SetPosition({0, 0, 0});
  t.Frames(3);
  EXPECT_EQ(Count("Truck.TriggerEnter:Bay"), 1);
  EXPECT_EQ(Count("Bay.TriggerEnter:Truck"), 1);
  t.Object("Bay").transform().SetPosition({0, 0, 10});
  t.Frames(3);
  EXPECT_EQ(Count("Truck.TriggerExit:Bay"), 1);
  // Moved and switched off in the same frame: gone without a word.
  t.Object("Bay").transform().SetPosition({0, 0, 0});
  t.Object("Bay").SetActive(false);
  Journal().clear();
  t.Frames(3);
  EXPECT_EQ(Count("Truck.TriggerEnter:Bay"), 0);
}

TEST(Physics, TestsCanRaiseEventsDirectlyOnObjects) {
  TestWorld t;
  t.Load(kLane);
  t.Frames(1);
  Journal().clear();
  t.world->SendTriggerEnter(t.Object("Bay"), t.Get<engine::BoxCollider>("Truck"));
  engine::Collision hit = engine::Collision::With(t.Get<engine::BoxCollider>("Wall"));
  t.world->SendCollisionEnter(t.Object("Truck"), hit);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Bay.TriggerEnter:Truck", "Truck.CollisionEnter:Wall"}));
}

}  // namespace
