// What physics may take of a frame is bounded by work, whatever a scene holds:
// bodies placed on one another join the world a few at a time and spread out,
// and a long frame runs only so many fixed steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

engine::PhysicsWorld::BodyCounts Bodies(TestWorld& t) { return t.world->physics().CountBodies(); }

// `cones` loose cones, all on one spot (a scene whose object was copied over
// and over without moving the copies), beside a truck.
std::string Pile(int cones) {
  std::string json = R"({ "name": "pile", "objects": [
    { "name": "Truck", "position": [0, 0, -30],
      "components": [ { "type": "Rigidbody", "mass": 2000 }, { "type": "BoxCollider", "size": [2, 2, 4] } ] })";
  for (int i = 0; i < cones; ++i)
    json += R"(, { "name": "Cone)" + std::to_string(i) +
            R"(", "components": [ { "type": "Rigidbody", "mass": 4 }, { "type": "BoxCollider", "size": [0.5, 1, 0.5] } ] })";
  return json + "] }";
}

// The least distance between the centres of two cones of the pile. Two
// 0.5 m squares closer than 0.5 m overlap, however they are turned.
float Closest(TestWorld& t, int cones) {
  std::vector<engine::Vec3> at;
  for (int i = 0; i < cones; ++i) at.push_back(t.Object("Cone" + std::to_string(i)).transform().position());
  float closest = 1e9f;
  for (int i = 0; i < cones; ++i)
    for (int j = i + 1; j < cones; ++j) closest = std::min(closest, (at[i] - at[j]).Length());
  return closest;
}

TEST(PhysicsBudget, BodiesOnOneSpotJoinAFewAtATimeAndSpreadOut) {
  constexpr int kCones = 150;
  TestWorld t;
  t.Load(Pile(kCones));
  t.Frames(2);  // the first fixed step
  // Only so many may stand among each other: the rest wait outside the world.
  EXPECT_LE(Bodies(t).active, 1 + 16);
  EXPECT_GE(Bodies(t).waiting, kCones - 16);
  for (int second = 0; second < 60 && Bodies(t).waiting > 0; ++second) t.Seconds(1);
  EXPECT_EQ(Bodies(t).waiting, 0) << "every cone joined within a minute";
  t.Seconds(5);
  EXPECT_GT(Closest(t, kCones), 0.48f) << "spread out";
}

TEST(PhysicsBudget, BodiesThatStandApartAllJoinAtOnce) {
  TestWorld t;
  std::string json = Pile(40);
  t.Load(json);
  for (int i = 0; i < 40; ++i) t.Object("Cone" + std::to_string(i)).transform().SetPosition({float(i), 0, 5});
  t.Frames(1);
  EXPECT_EQ(Bodies(t).waiting, 0);
  EXPECT_EQ(Bodies(t).active, 41);
}

// Counts its fixed steps.
class StepCounter : public engine::Behaviour {
  TRUCK_COMPONENT(StepCounter)
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
TRUCK_REGISTER(StepCounter)

TEST(PhysicsBudget, ALongFrameRunsAtMostFiveFixedStepsAndLeavesNoBacklog) {
  struct Case {
    double frame;  // real seconds
    double timeScale;
    int steps;
  };
  for (const Case& c : {Case{1.0 / 60, 1, 0}, Case{0.05, 1, 2}, Case{0.1, 1, 5}, Case{1.0, 1, 5}, Case{30.0, 1, 5},
                        Case{1.0, 0.04, 2}}) {
    SCOPED_TRACE(testing::Message() << c.frame << " s at time scale " << c.timeScale);
    TestWorld t;
    t.Load(R"({ "name": "steps", "objects": [ { "name": "Counter", "components": [ { "type": "StepCounter" } ] } ] })");
    auto& counter = t.Get<StepCounter>("Counter");
    t.world->time().SetTimeScale(c.timeScale);
    int before = counter.steps;
    t.world->StepFrame(c.frame);
    EXPECT_EQ(counter.steps - before, c.steps);
    // The next frames keep the usual pace: no steps owed from the long one.
    t.world->time().SetTimeScale(1);
    before = counter.steps;
    t.Frames(6);
    EXPECT_EQ(counter.steps - before, 5);
  }
}

}  // namespace
