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
