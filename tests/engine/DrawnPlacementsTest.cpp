// The picture blends moving bodies between their last two physics steps: at a
// steady speed the drawn truck, what rides on it and the camera behind it
// advance by the same distance every frame, whatever the frame rate, while the
// game goes on reading the placements that physics left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/physics/DrawnPlacements.h"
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

}  // namespace
