// The follow camera: behind the first active target at its orbit, swinging
// round smoothly as the truck turns, taking over a replacement truck at once,
// and holding the unloading view while `cameradrop` is set.

#include <gtest/gtest.h>

#include <cmath>

#include "VehicleFixtures.h"
#include "platform/vehicle/FollowCamera.h"

namespace vehicle_tests {
namespace {

const char* kTwoTrucks = R"({ "name": "cam", "objects": [
  { "name": "Truck", "tag": "Player", "position": [0, 0, 0] },
  { "name": "CargoTruck", "tag": "Player", "active": false, "position": [40, 0, 10], "rotation": [0, 90, 0] },
  { "name": "MainCamera", "components": [
    { "type": "Camera" },
    { "type": "FollowCamera", "targets": ["Truck", "CargoTruck"], "distance": 10, "height": 2,
      "orbitX": 0, "orbitY": 30, "turnSmoothing": 3 } ] } ] })";

engine::Vec3 CameraAtOf(TestWorld& t, const std::string& camera) { return t.Object(camera).transform().position(); }
engine::Vec3 CameraAt(TestWorld& t) { return CameraAtOf(t, "MainCamera"); }

// Where the orbit puts the camera round `target`, for a view heading of `heading`.
engine::Vec3 OrbitPoint(TestWorld& t, const std::string& target, float heading, float pitch, float distance,
                        float height) {
  engine::Vec3 look = t.Object(target).transform().position() + engine::Vec3{0, height, 0};
  float p = pitch * engine::kDegToRad;
  return look + engine::Quat::Yaw(heading).Rotate({0, std::sin(p) * distance, -std::cos(p) * distance});
}

void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tolerance) {
  EXPECT_LT((a - b).Length(), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

TEST(FollowCamera, SitsBehindTheTruckLookingAtIt) {
  TestWorld t;
  t.Load(kTwoTrucks);
  t.Frames(1);
  ExpectNear(CameraAt(t), OrbitPoint(t, "Truck", 0, 30, 10, 2), 1e-3f);
  engine::Vec3 forward = t.Object("MainCamera").transform().forward();
  engine::Vec3 toTruck = engine::Normalized(t.Object("Truck").transform().position() + engine::Vec3{0, 2, 0} - CameraAt(t));
  EXPECT_GT(engine::Dot(forward, toTruck), 0.9999f);
}

TEST(FollowCamera, SwingsRoundSmoothlyAsTheTruckTurnsAndFollowsItsMoves) {
  TestWorld t;
  t.Load(kTwoTrucks);
  t.Frames(1);
  auto& camera = t.Get<engine::FollowCamera>("MainCamera");
  t.Object("Truck").transform().SetRotation(engine::Quat::Yaw(90));
  t.Object("Truck").transform().SetPosition({3, 0, 4});
  t.Frames(1);
  // Moved with the truck at once, turned only a little of the way yet.
  EXPECT_GT(camera.viewHeading(), 1.0f);
  EXPECT_LT(camera.viewHeading(), 10.0f);
  ExpectNear(CameraAt(t), OrbitPoint(t, "Truck", camera.viewHeading(), 30, 10, 2), 1e-3f);
  t.Seconds(3);
  EXPECT_NEAR(camera.viewHeading(), 90.0f, 0.5f);
}

// The level puts the truck somewhere else (back on the course): the view is
// there at once, not swinging round from where the truck was.
TEST(FollowCamera, TakesATruckPutElsewhereAtOnce) {
  TestWorld t;
  t.Load(kTwoTrucks);
  t.Frames(1);
  auto& camera = t.Get<engine::FollowCamera>("MainCamera");
  t.Object("Truck").transform().SetPosition({0, 0, 40});
  t.Object("Truck").transform().SetRotation(engine::Quat::Yaw(90));
  t.Frames(1);
  EXPECT_NEAR(camera.viewHeading(), 90.0f, 1e-3f);
  ExpectNear(CameraAt(t), OrbitPoint(t, "Truck", 90, 30, 10, 2), 1e-3f);
}

TEST(FollowCamera, FollowsTheFirstActiveTargetAndTakesOverAReplacementAtOnce) {
  TestWorld t;
  t.Load(kTwoTrucks);
  t.Frames(1);
  auto& camera = t.Get<engine::FollowCamera>("MainCamera");
  EXPECT_EQ(camera.CurrentTarget(), &t.Object("Truck"));
  t.Object("Truck").SetActive(false);
  t.Object("CargoTruck").SetActive(true);
  t.Frames(1);
  EXPECT_EQ(camera.CurrentTarget(), &t.Object("CargoTruck"));
  ExpectNear(CameraAt(t), OrbitPoint(t, "CargoTruck", 90, 30, 10, 2), 1e-3f);
  // With no target active the camera stays where it was.
  t.Object("CargoTruck").SetActive(false);
  engine::Vec3 last = CameraAt(t);
  t.Frames(3);
  EXPECT_EQ(CameraAt(t), last);
  EXPECT_EQ(camera.CurrentTarget(), nullptr);
}

// A truck on the move: a camera with a lead stays on its orbit round the truck
// but looks at where the truck is going (at most its longest lead ahead), and
// in a turn its view heading runs ahead of a camera without one by the turn
// rate times its turn lead.
TEST(FollowCamera, LooksAheadOfAMovingTruckAndIntoItsTurn) {
  TestWorld t;
  t.Load(R"({ "name": "cam", "objects": [
    { "name": "Truck", "tag": "Player",
      "components": [ { "type": "Rigidbody", "linearDamping": 0, "angularDamping": 0 } ] },
    { "name": "Leading", "components": [
      { "type": "Camera" },
      { "type": "FollowCamera", "targets": ["Truck"], "distance": 10, "height": 2, "orbitY": 20,
        "turnSmoothing": 3, "lead": 0.5, "maxLead": 4, "turnLead": 0.5 } ] },
    { "name": "Plain", "components": [
      { "type": "Camera" },
      { "type": "FollowCamera", "targets": ["Truck"], "distance": 10, "height": 2, "orbitY": 20,
        "turnSmoothing": 3 } ] } ] })");
  auto& body = t.Get<engine::Rigidbody>("Truck");
  auto& leading = t.Get<engine::FollowCamera>("Leading");
  auto& plain = t.Get<engine::FollowCamera>("Plain");
  // Whether camera `name` looks straight at `point`.
  auto looksAt = [&](const std::string& name, engine::Vec3 point) {
    engine::Transform& c = t.Object(name).transform();
    return engine::Dot(c.forward(), engine::Normalized(point - c.position())) > 0.99999f;
  };
  t.Frames(1);
  body.SetVelocity({0, 0, 6});
  t.Seconds(4);
  engine::Vec3 truck = t.Object("Truck").transform().position() + engine::Vec3{0, 2, 0};
  EXPECT_TRUE(looksAt("Plain", truck));
  EXPECT_TRUE(looksAt("Leading", truck + engine::Vec3{0, 0, 3}));  // 6 m/s for 0.5 s
  ExpectNear(CameraAtOf(t, "Leading"), CameraAtOf(t, "Plain"), 1e-3f);
  body.SetVelocity({0, 0, 20});
  t.Seconds(4);
  truck = t.Object("Truck").transform().position() + engine::Vec3{0, 2, 0};
  EXPECT_TRUE(looksAt("Leading", truck + engine::Vec3{0, 0, 4}));  // no further than 4 m
  EXPECT_FALSE(looksAt("Leading", truck + engine::Vec3{0, 0, 5}));

  body.SetVelocity({});
  body.SetAngularVelocity(30);
  t.Seconds(4);
  EXPECT_NEAR(std::remainder(leading.viewHeading() - plain.viewHeading(), 360.0f), 15.0f, 1.0f);
}

// The unloading view: while the flag is set the orbit is 140 and 2 degrees,
// set again each time the view is worked out, and the view turns there even
// when the game all but stands still (the completed village level).
TEST(FollowCamera, HoldsTheUnloadingViewWhileCameradropIsSet) {
  TestWorld t;
  t.Load(kTwoTrucks);
  t.Frames(1);
  auto& camera = t.Get<engine::FollowCamera>("MainCamera");
  t.world->time().SetTimeScale(0.0001);
  engine::FollowCamera::cameradrop = true;
  t.Frames(1);
  EXPECT_EQ(camera.orbitX, 140.0f);
  EXPECT_EQ(camera.orbitY, 2.0f);
  camera.orbitX = 10;  // a drag on the screen, say: the flag wins at the next view
  camera.orbitY = 40;
  t.Seconds(4);
  EXPECT_EQ(camera.orbitX, 140.0f);
  EXPECT_EQ(camera.orbitY, 2.0f);
  EXPECT_NEAR(camera.viewHeading(), 140.0f, 0.5f);
  ExpectNear(CameraAt(t), OrbitPoint(t, "Truck", 140, 2, 10, 2), 0.1f);
  engine::FollowCamera::cameradrop = false;
  camera.orbitX = 0;
  t.Frames(1);
  EXPECT_EQ(camera.orbitX, 0.0f);
  EXPECT_EQ(camera.orbitY, 2.0f);
}

}  // namespace
}  // namespace vehicle_tests
