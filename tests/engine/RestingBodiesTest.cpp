// Bodies at rest leave the physics step (they cost a frame nothing) and come
// back, as Box2D wakes a sleeping body, for whatever reaches them: the game
// sees the same bodies either way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Probes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using probes::Journal;
using testing_support::TestWorld;

namespace {

int Count(const std::string& entry) { return int(std::count(Journal().begin(), Journal().end(), entry)); }

engine::PhysicsWorld::BodyCounts Bodies(TestWorld& t) { return t.world->physics().CountBodies(); }

// A truck on a lane with a loose cone ten metres ahead, another off to the
// side, a wall further on and a post far off, each a body or collider a test
// may use.
const char* kConeLane = R"({ "name": "cones", "objects": [
  { "name": "Truck", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 2000, "linearDamping": 0, "angularDamping": 0 },
                    { "type": "BoxCollider", "size": [2, 2, 4] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] },
  { "name": "Cone", "position": [0, 0, 10],
    "components": [ { "type": "Rigidbody", "mass": 4 },
                    { "type": "BoxCollider", "size": [0.5, 1, 0.5] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] },
  { "name": "SideCone", "position": [20, 0, 10],
    "components": [ { "type": "Rigidbody", "mass": 4 },
                    { "type": "BoxCollider", "size": [0.5, 1, 0.5] } ] },
  { "name": "Wall", "position": [0, 0, 60],
    "components": [ { "type": "BoxCollider", "size": [10, 2, 1] } ] },
  { "name": "Post", "position": [-40, 0, 10],
    "components": [ { "type": "BoxCollider", "size": [0.8, 2, 0.8] } ] } ] })";

// Where the cone and the truck are after the truck, set going at 10 m/s from
// rest, has driven into the cone for 1.5 s. With `keepInStep` a trigger stands
// over the cone, so that it only sleeps in Box2D and never leaves the step.
struct Knock {
  engine::Vec3 cone, truck;
  float truckSpeed;
  int enters;
};
Knock DriveIntoCone(bool keepInStep) {
  TestWorld t;
  t.Load(kConeLane);
  if (keepInStep) {
    engine::GameObject& keeper = t.world->activeScene().CreateObject("Keeper");
    keeper.transform().SetPosition({0, 0, 10});
    keeper.AddComponent<engine::BoxCollider>().SetTrigger(true);
  }
  t.Seconds(1.5);  // Box2D puts a body to sleep after half a second at rest
  EXPECT_EQ(Bodies(t).resting, keepInStep ? 2 : 3);
  Journal().clear();
  t.Get<engine::Rigidbody>("Truck").SetVelocity({0, 0, 10});
  EXPECT_EQ(Bodies(t).resting, keepInStep ? 1 : 2) << "the truck is back as it is set going";
  t.Seconds(1.5);
  EXPECT_EQ(Count("Cone.CollisionEnter:Truck"), 1);
  EXPECT_EQ(t.Object("SideCone").transform().position(), (engine::Vec3{20, 0, 10})) << "it slept on";
  return {t.Object("Cone").transform().position(), t.Object("Truck").transform().position(),
          t.Get<engine::Rigidbody>("Truck").velocity().z, Count("Truck.CollisionEnter:Cone")};
}

TEST(RestingBodies, BodiesLeftAloneComeToRestAndATruckDrivenIntoOneKnocksItAwayAsIfItSlept) {
  Knock rested = DriveIntoCone(false);
  Knock slept = DriveIntoCone(true);
  EXPECT_EQ(rested.enters, 1);
  EXPECT_EQ(slept.enters, 1);
  EXPECT_GT(rested.cone.z, 15) << "knocked well ahead";
  EXPECT_NEAR((rested.cone - slept.cone).Length(), 0, 0.01f);
  EXPECT_NEAR((rested.truck - slept.truck).Length(), 0, 0.01f);
  EXPECT_NEAR(rested.truckSpeed, slept.truckSpeed, 0.01f);
}

TEST(RestingBodies, ARestingBodyComesBackForWhatReachesIt) {
  struct Case {
    const char* reach;
    std::function<void(TestWorld&)> act;
    std::function<bool(TestWorld&)> done;  // what shows that the cone took it
  };
  auto cone = [](TestWorld& t) -> engine::Rigidbody& { return t.Get<engine::Rigidbody>("Cone"); };
  auto at = [](TestWorld& t) { return t.Object("Cone").transform().position(); };
  const Case cases[] = {
      {"set going", [&](TestWorld& t) { cone(t).SetVelocity({0, 0, 3}); }, [&](TestWorld& t) { return at(t).z > 10.5f; }},
      {"pushed", [&](TestWorld& t) { cone(t).AddForce({0, 0, 4000}); }, [&](TestWorld& t) { return at(t).z > 10.05f; }},
      {"turned", [&](TestWorld& t) { cone(t).SetAngularVelocity(180); },
       [&](TestWorld& t) { return t.Object("Cone").transform().rotation().YawDegrees() > 20; }},
      {"placed elsewhere", [&](TestWorld& t) { t.Object("Cone").transform().SetPosition({-40, 0, 10.3f}); },
       // onto the post, which pushes it off
       [&](TestWorld& t) { return std::fabs(at(t).z - 10.3f) > 0.2f; }},
      {"a wall put on it", [&](TestWorld& t) { t.Object("Post").transform().SetPosition({0, 0, 10.3f}); },
       [&](TestWorld& t) { return std::fabs(at(t).z - 10) > 0.2f; }},
      {"the truck put on it", [&](TestWorld& t) { t.Object("Truck").transform().SetPosition({0, 0, 8.5f}); },
       [&](TestWorld& t) { return at(t).z > 10.2f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reach);
    TestWorld t;
    t.Load(kConeLane);
    t.Seconds(1.5);
    ASSERT_EQ(Bodies(t).resting, 3);
    c.act(t);
    t.Seconds(1);
    EXPECT_TRUE(c.done(t)) << "the cone at " << at(t).x << ", " << at(t).z;
    EXPECT_EQ(t.Object("SideCone").transform().position(), (engine::Vec3{20, 0, 10})) << "nothing reached it";
  }
}

TEST(RestingBodies, ARestingBodyAnswersAsASleepingOneWould) {
  TestWorld t;
  t.Load(kConeLane);
  auto& cone = t.Get<engine::Rigidbody>("Cone");
  t.Object("Cone").transform().SetRotation(engine::Quat::Yaw(30));
  t.Frames(1);
  float inertia = cone.inertia();
  engine::Vec3 centre = cone.worldCenterOfMass();
  ASSERT_GT(inertia, 0);
  t.Seconds(1.5);
  ASSERT_EQ(Bodies(t).resting, 3);
  EXPECT_EQ(cone.velocity(), engine::Vec3{});
  EXPECT_EQ(cone.angularVelocity(), 0);
  EXPECT_EQ(cone.PointVelocity({1, 0, 10}), engine::Vec3{});
  EXPECT_NEAR(cone.inertia(), inertia, inertia * 1e-5f);
  EXPECT_NEAR((cone.worldCenterOfMass() - centre).Length(), 0, 1e-4f);
  // A zero velocity wakes a sleeping body no more than it calls a resting one back.
  cone.SetVelocity({});
  EXPECT_EQ(Bodies(t).resting, 3);
}

// Cones standing in a trigger and against a wall, and a hinged pair.
const char* kHeld = R"({ "name": "held", "objects": [
  { "name": "Zone", "position": [0, 0, 0],
    "components": [ { "type": "BoxCollider", "size": [4, 1, 4], "isTrigger": true },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] },
  { "name": "InZone", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 4 }, { "type": "BoxCollider", "size": [0.5, 1, 0.5] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] },
  { "name": "Wall", "position": [20, 0, 0.75],
    "components": [ { "type": "BoxCollider", "size": [4, 1, 1] } ] },
  { "name": "OnWall", "position": [20, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 4 }, { "type": "BoxCollider", "size": [0.5, 1, 0.5] },
                    { "type": "LifecycleProbe", "recordUpdates": false } ] },
  { "name": "Tractor", "position": [-20, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 2000 }, { "type": "BoxCollider", "size": [2, 2, 4] } ],
    "children": [ { "name": "Trailer", "position": [0, 0, -5],
                    "components": [ { "type": "Rigidbody", "mass": 3000 }, { "type": "BoxCollider", "size": [2, 2, 5] },
                                    { "type": "HingeJoint", "connectedBody": "Tractor", "anchor": [0, 0, 2.5] } ] } ] } ] })";

TEST(RestingBodies, BodiesThatTouchSomethingOrAreHeldStayInTheStep) {
  TestWorld t;
  t.Load(kHeld);
  t.Seconds(1.5);
  Journal().clear();
  t.Seconds(1);
  // Asleep in Box2D, but their stays go on every step: 50 in a second.
  EXPECT_EQ(Count("InZone.TriggerStay:Zone"), 50);
  EXPECT_EQ(Count("Zone.TriggerStay:InZone"), 50);
  EXPECT_EQ(Count("OnWall.CollisionStay:Wall"), 50);
  // The hinged pair stays too; nothing else is left to rest.
  EXPECT_EQ(Bodies(t).resting, 0);
  EXPECT_EQ(Bodies(t).active, 4);
}

// A row of loose cones a truck's width apart.
std::string ConeRow(int cones) {
  std::string json = R"({ "name": "row", "objects": [)";
  for (int i = 0; i < cones; ++i) {
    if (i) json += ",";
    json += R"({ "name": "Cone)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 3) +
            R"(, 0, 0], "components": [ { "type": "Rigidbody", "mass": 4 }, { "type": "BoxCollider", "size": [0.5, 1, 0.5] } ] })";
  }
  return json + "] }";
}

TEST(RestingBodies, BodiesLeaveInAnyOrderAndThoseLeftStillMove) {
  TestWorld t;
  t.Load(ConeRow(40));
  t.Seconds(1.5);
  // Some are woken first, so that active and resting ones both leave.
  for (int i = 0; i < 40; i += 3) t.Get<engine::Rigidbody>("Cone" + std::to_string(i)).SetVelocity({0, 0, 0.01f});
  auto gone = [](int i) { return i % 4 == 1 || i % 7 == 0; };
  for (int i : {39, 0, 21, 5, 13, 28, 1, 35, 14, 9, 33, 17, 7, 25, 29, 37, 21, 42 % 40, 56 % 40, 63 % 40})
    if (gone(i)) t.Object("Cone" + std::to_string(i)).SetActive(false);
  for (int i = 0; i < 40; ++i)
    if (gone(i)) t.Object("Cone" + std::to_string(i)).SetActive(false);
  int left = 0;
  for (int i = 0; i < 40; ++i)
    if (!gone(i)) {
      ++left;
      t.Get<engine::Rigidbody>("Cone" + std::to_string(i)).SetVelocity({0, 0, 2});
    }
  EXPECT_EQ(Bodies(t).active + Bodies(t).resting + Bodies(t).waiting, left);
  t.Seconds(0.5);
  for (int i = 0; i < 40; ++i) {
    float z = t.Object("Cone" + std::to_string(i)).transform().position().z;
    if (gone(i))
      EXPECT_NEAR(z, i % 3 == 0 ? 0.005f : 0, 0.01f) << i;
    else
      EXPECT_GT(z, 0.5f) << i;
  }
}

// Bodies that a script places, or that join, and that leave again before the
// next step: that step takes over or admits the others as if they had been
// alone.
TEST(RestingBodies, BodiesThatLeaveBeforeTheNextStepLeaveTheOthersAsTheyWere) {
  enum class Before { Placed, Added };
  for (Before before : {Before::Placed, Before::Added}) {
    SCOPED_TRACE(before == Before::Placed ? "placed, then left" : "added, then left");
    TestWorld t;
    t.Load(ConeRow(12));
    t.Seconds(1.5);
    ASSERT_EQ(Bodies(t).resting, 12);
    std::vector<engine::GameObject*> cones;
    for (int i = 0; i < 12; ++i) {
      if (before == Before::Placed) {
        cones.push_back(&t.Object("Cone" + std::to_string(i)));
      } else {
        engine::GameObject& cone = t.world->activeScene().CreateObject("NewCone" + std::to_string(i));
        cone.transform().SetPosition({float(i * 3), 0, 20});
        cone.AddComponent<engine::Rigidbody>().mass = 4;
        cone.AddComponent<engine::BoxCollider>().size = {0.5f, 1, 0.5f};
        cones.push_back(&cone);
      }
      cones.back()->transform().SetPosition({float(i * 3), 0, 5});
    }
    auto gone = [](int i) { return i % 2 == 1 || i == 4; };
    for (int i : {11, 1, 4, 7, 3, 9, 5})
      if (gone(i)) cones[i]->SetActive(false);
    t.Frames(1);
    const int left = 5;
    EXPECT_EQ(Bodies(t).active + Bodies(t).resting + Bodies(t).waiting, left + (before == Before::Added ? 12 : 0));
    for (int i = 0; i < 12; ++i)
      if (!gone(i)) cones[i]->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 2});
    t.Seconds(0.5);
    for (int i = 0; i < 12; ++i) {
      float z = cones[i]->transform().position().z;
      if (gone(i))
        EXPECT_EQ(z, 5) << i;
      else
        EXPECT_GT(z, 5.5f) << i;
    }
  }
}

}  // namespace
