// The picture blends moving bodies between their last two physics steps: at a
// steady speed the drawn truck, what rides on it and the camera behind it
// advance by the same distance every frame, whatever the frame rate, while the
// game goes on reading the placements that physics left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/DrawnPlacements.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// A truck with a sensor three metres ahead of it, and the follow camera behind.
const char* kRoad = R"({ "name": "road", "objects": [
  { "name": "Truck", "position": [0, 0, 0],
    "components": [ { "type": "Rigidbody", "mass": 2000, "linearDamping": 0, "angularDamping": 0 },
                    { "type": "BoxCollider", "size": [2, 2, 4] } ],
    "children": [ { "name": "Sensor", "position": [1, 0.5, 3] } ] },
  { "name": "Camera", "components": [ { "type": "Camera" },
                                      { "type": "FollowCamera", "targets": ["Truck"], "turnSmoothing": 0 } ] } ] })";

engine::Vec3 Drawn(TestWorld& t, const char* name) { return engine::DrawnPlacements(*t.world).Of(t.Object(name)).position; }

// Ground-plane distances that `name` advances frame by frame, drawn or as physics left it.
struct Advances {
  std::vector<float> drawn, physics;
};
Advances Track(TestWorld& t, const char* name, const std::vector<double>& frames) {
  Advances a;
  engine::Vec3 drawnBefore = Drawn(t, name), physicsBefore = t.Object(name).transform().position();
  for (double frame : frames) {
    t.world->StepFrame(frame);
    engine::Vec3 drawn = Drawn(t, name), physics = t.Object(name).transform().position();
    auto flat = [](engine::Vec3 d) { return std::hypot(d.x, d.z); };
    a.drawn.push_back(flat(drawn - drawnBefore));
    a.physics.push_back(flat(physics - physicsBefore));
    drawnBefore = drawn;
    physicsBefore = physics;
  }
  return a;
}

std::vector<double> Repeat(std::vector<double> pattern, int times) {
  std::vector<double> frames;
  for (int i = 0; i < times; ++i) frames.insert(frames.end(), pattern.begin(), pattern.end());
  return frames;
}

TEST(DrawnPlacements, AtASteadySpeedTheDrawnTruckAdvancesEvenlyEveryFrame) {
  struct Case {
    const char* rate;
    std::vector<double> frames;  // real seconds
  };
  const Case cases[] = {
      {"60 frames a second", Repeat({1.0 / 60}, 120)},
      {"144 frames a second", Repeat({1.0 / 144}, 288)},
      {"30 frames a second", Repeat({1.0 / 30}, 60)},
      {"uneven frames", Repeat({1.0 / 45, 1.0 / 90, 1.0 / 60, 1.0 / 120}, 40)},
  };
  constexpr float kSpeed = 10;
  for (const Case& c : cases) {
    for (const char* name : {"Truck", "Sensor", "Camera"}) {
      SCOPED_TRACE(testing::Message() << c.rate << ", " << name);
      TestWorld t;
      t.Load(kRoad);
      t.Frames(3);
      t.Get<engine::Rigidbody>("Truck").SetVelocity({0, 0, kSpeed});
      t.Frames(3);  // under way, a step or two behind it
      Advances a = Track(t, name, c.frames);
      for (size_t i = 0; i < a.drawn.size(); ++i)
        ASSERT_NEAR(a.drawn[i], kSpeed * c.frames[i], kSpeed * c.frames[i] * 0.01) << "frame " << i;
      // What physics leaves moves in steps: some frames see none of them (the
      // camera has only ever followed the drawn truck).
      if (c.frames[0] < 0.02 && std::string_view(name) != "Camera") {
        EXPECT_GT(std::count(a.physics.begin(), a.physics.end(), 0.0f), 0);
      }
    }
  }
}

float DrawnYaw(TestWorld& t, const char* name) {
  return engine::DrawnPlacements(*t.world).Of(t.Object(name)).rotation.YawDegrees();
}

TEST(DrawnPlacements, ATurningTruckAndWhatItCarriesTurnEvenly) {
  TestWorld t;
  t.Load(kRoad);
  t.Frames(3);
  t.Get<engine::Rigidbody>("Truck").SetAngularVelocity(90);
  t.Frames(3);
  // 90 degrees a second: 1.5 a frame, and the sensor (3.16 m from the
  // truck's centre) swings along a chord of that angle.
  const float chord = 2 * std::hypot(1.0f, 3.0f) * std::sin(0.75f * engine::kDegToRad);
  for (int frame = 0; frame < 60; ++frame) {
    float yawBefore = DrawnYaw(t, "Truck");
    engine::Vec3 sensorBefore = Drawn(t, "Sensor");
    t.Frames(1);
    ASSERT_NEAR(std::remainder(DrawnYaw(t, "Truck") - yawBefore, 360.0f), 1.5f, 0.02f) << "frame " << frame;
    ASSERT_NEAR(std::remainder(DrawnYaw(t, "Sensor") - yawBefore, 360.0f), 1.5f, 0.02f) << "frame " << frame;
    ASSERT_NEAR((Drawn(t, "Sensor") - sensorBefore).Length(), chord, 0.002f) << "frame " << frame;
  }
}

TEST(DrawnPlacements, ABodyPutElsewhereOrAtRestIsDrawnWhereItIs) {
  TestWorld t;
  t.Load(kRoad);
  t.Frames(3);
  auto& truck = t.Get<engine::Rigidbody>("Truck");
  truck.SetVelocity({0, 0, 10});
  t.Frames(10);
  ASSERT_TRUE(engine::DrawnPlacements(*t.world).blending());
  // A script puts the truck elsewhere between frames (the level puts it back
  // on the course): it is drawn there at once, not on its way there.
  t.Object("Truck").transform().SetPosition({50, 0, 50});
  EXPECT_EQ(Drawn(t, "Truck"), (engine::Vec3{50, 0, 50}));
  EXPECT_EQ(Drawn(t, "Sensor"), t.Object("Sensor").transform().position());
  // The frame after, the step starts from there.
  t.Frames(1);
  EXPECT_NEAR(Drawn(t, "Truck").x, 50, 1e-4);
  EXPECT_LT(std::fabs(Drawn(t, "Truck").z - 50), 0.2f);
  // Stopped, it is drawn exactly where physics left it.
  truck.SetVelocity({});
  t.Frames(3);
  EXPECT_EQ(Drawn(t, "Truck"), t.Object("Truck").transform().position());
}

// Trucks side by side, four metres apart, `count` of them.
std::string TruckRow(int count) {
  std::string json = R"({ "name": "row", "objects": [)";
  for (int i = 0; i < count; ++i) {
    if (i) json += ",";
    json += R"({ "name": "Truck)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 4) +
            R"(, 0, 0], "components": [ { "type": "Rigidbody", "mass": 2000, "linearDamping": 0, "angularDamping": 0 },
                                       { "type": "BoxCollider", "size": [2, 2, 3] } ] })";
  }
  return json + "] }";
}

// Trucks that leave the world in the middle of a drive, switched off or
// destroyed, take their blends with them; those left keep their own, and one
// that a script then puts elsewhere is drawn there, whichever place in the
// list it had.
TEST(DrawnPlacements, BodiesThatLeaveTakeTheirBlendAndTheOthersKeepTheirs) {
  struct Case {
    const char* how;
    std::vector<int> leaving;  // in this order
    int placed;                // then put elsewhere
  };
  const Case cases[] = {
      {"the last one leaves, the first is placed", {7}, 0},
      {"the first one leaves, the last is placed", {0}, 7},
      {"several leave, the last is placed", {2, 7, 0, 5}, 6},
      {"all but two leave", {6, 0, 1, 2, 3, 7}, 5},
  };
  for (const Case& c : cases) {
    for (bool destroy : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.how << (destroy ? ", destroyed" : ", switched off"));
      TestWorld t;
      t.Load(TruckRow(8));
      t.Frames(3);
      for (int i = 0; i < 8; ++i) t.Get<engine::Rigidbody>("Truck" + std::to_string(i)).SetVelocity({0, 0, 10});
      t.Frames(4);
      ASSERT_EQ(t.world->physics().LastStepMotions().size(), 8u);
      std::vector<const engine::GameObject*> left;
      for (int i = 0; i < 8; ++i)
        if (std::find(c.leaving.begin(), c.leaving.end(), i) == c.leaving.end()) left.push_back(&t.Object("Truck" + std::to_string(i)));
      for (int i : c.leaving) {
        engine::GameObject& truck = t.Object("Truck" + std::to_string(i));
        if (destroy)
          t.world->Destroy(truck);
        else
          truck.SetActive(false);
      }
      std::vector<const engine::GameObject*> blended;
      for (const engine::PhysicsWorld::StepMotion& m : t.world->physics().LastStepMotions()) blended.push_back(m.object);
      std::sort(blended.begin(), blended.end());
      std::sort(left.begin(), left.end());
      EXPECT_EQ(blended, left);
      engine::GameObject& placed = t.Object("Truck" + std::to_string(c.placed));
      placed.transform().SetPosition({100, 0, 100});
      EXPECT_EQ(Drawn(t, placed.name().c_str()), (engine::Vec3{100, 0, 100}));
      // The others are still drawn behind where physics left them, within a step.
      for (const engine::GameObject* o : left) {
        if (o == &placed) continue;
        float behind = o->transform().position().z - Drawn(t, o->name().c_str()).z;
        EXPECT_GE(behind, 0.0f) << o->name();
        EXPECT_LE(behind, 10 * engine::Time::kFixedDeltaTime + 1e-4) << o->name();
      }
      // The next step starts from the placement, and everything left moves on.
      t.Frames(2);
      EXPECT_NEAR(placed.transform().position().x, 100, 1e-4);
      for (const engine::GameObject* o : left) {
        if (o != &placed) {
          EXPECT_GT(o->transform().position().z, 0.5f) << o->name();
        }
      }
    }
  }
}

}  // namespace
