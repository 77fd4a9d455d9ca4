// The follow camera: behind the first active target at its orbit, swinging
// round smoothly as the truck turns, taking over a replacement truck at once,
// and holding the unloading view while `cameradrop` is set; high above the
// yard or from the cab when the camera button chose so.

#include <gtest/gtest.h>

#include <cmath>

#include "VehicleFixtures.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/CameraView.h"
#include "platform/vehicle/CameraViewButton.h"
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
  t.vehicleFlags().followCamera.cameradrop = true;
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
  t.vehicleFlags().followCamera.cameradrop = false;
  camera.orbitX = 0;
  t.Frames(1);
  EXPECT_EQ(camera.orbitX, 0.0f);
  EXPECT_EQ(camera.orbitY, 2.0f);
}

// A shipped truck on open ground, the shipped follow camera and the HUD's
// camera button.
const char* kViews = R"({ "name": "views", "objects": [
  { "name": "Truck", "template": "templates/vehicles/truck2.json", "position": [5, 0, 8], "rotation": [0, 30, 0] },
  { "name": "MainCamera", "template": "templates/vehicles/follow_camera.json", "params": { "TARGETS": ["Truck"] } },
  { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
    { "name": "ViewButton", "rect": { "anchor": "top-left", "pos": [185, -125], "size": [88, 88] },
      "components": [ { "type": "Button", "onClick": { "target": ".", "method": "NextView" } },
                      { "type": "CameraViewButton", "label": "./ViewName" } ],
      "children": [ { "name": "ViewName", "components": [ { "type": "Text", "text": "" } ] } ] } ] } ] })";

// Each press of the camera button goes on to the next view and round again;
// the button names the view on screen.
TEST(CameraViews, TheButtonCyclesBehindAboveAndTheCabAndNamesTheView) {
  TestWorld t;
  LoadWithShippedTemplates(t, kViews);
  auto& camera = t.Get<engine::FollowCamera>("MainCamera");
  auto& button = t.Get<engine::Button>("Canvas/ViewButton");
  t.Frames(1);
  const std::pair<engine::CameraView, const char*> expected[] = {
      {engine::CameraView::Behind, "BEHIND"}, {engine::CameraView::Above, "ABOVE"},
      {engine::CameraView::Cab, "CAB"},       {engine::CameraView::Behind, "BEHIND"}};
  for (int press = 0; press < 4; ++press) {
    SCOPED_TRACE("after " + std::to_string(press) + " presses");
    EXPECT_EQ(camera.view(), expected[press].first);
    EXPECT_EQ(t.Get<engine::Text>("Canvas/ViewButton/ViewName").text, expected[press].second);
    ASSERT_TRUE(button.Click());
    t.Frames(1);
  }
}

// Where each view puts the camera, and which way it looks.
TEST(CameraViews, AboveLooksSteeplyDownFromHighOverTheYardAndTheCabLooksOutOfTheWindscreen) {
  TestWorld t;
  LoadWithShippedTemplates(t, kViews);
  auto& camera = t.Get<engine::FollowCamera>("MainCamera");
  engine::GameObject& truck = t.Object("Truck");
  engine::Transform& view = t.Object("MainCamera").transform();
  t.Frames(1);
  float behindHeight = view.position().y;
  engine::CameraViewChoice::Of(*t.world).Set(engine::CameraView::Above);
  t.Frames(1);
  engine::Vec3 toTruck = engine::Normalized(truck.transform().position() - view.position());
  EXPECT_GT(view.position().y, 25.0f) << "high above the yard";
  EXPECT_GT(view.position().y, 4 * behindHeight);
  EXPECT_LT(view.forward().y, -std::sin(50 * engine::kDegToRad)) << "looking steeply down";
  EXPECT_GT(engine::Dot(view.forward(), toTruck), 0.98f) << "at the truck";
  // Still behind it: the top of the picture is the way the truck faces.
  EXPECT_GT(engine::Dot(view.up(), truck.transform().forward()), 0.8f);

  engine::CameraViewChoice::Of(*t.world).Set(engine::CameraView::Cab);
  t.Frames(1);
  ExpectNear(view.position(), t.Object("Truck/DriverEye").transform().position(), 1e-3f);
  EXPECT_GT(engine::Dot(view.forward(), truck.transform().forward()), std::cos(camera.cabTilt * engine::kDegToRad) - 1e-3f);
  EXPECT_LT(view.forward().y, 0.0f) << "a little down, at the road";
  // Fixed to the cab: it turns with the truck at once, no swing.
  truck.transform().SetRotation(engine::Quat::Yaw(-60));
  t.Frames(1);
  ExpectNear(view.position(), t.Object("Truck/DriverEye").transform().position(), 1e-3f);
  EXPECT_NEAR(view.rotation().YawDegrees(), -60.0f, 0.01f);
}

// A level's completion camera takes the screen, or the unloading view holds:
// the button cannot be pressed then, since a press would show nothing.
TEST(CameraViews, TheButtonRestsWhileAnotherCameraFillsTheScreen) {
  TestWorld t;
  LoadWithShippedTemplates(t, R"({ "name": "views", "objects": [
    { "name": "Truck", "template": "templates/vehicles/truck2.json" },
    { "name": "MainCamera", "template": "templates/vehicles/follow_camera.json", "params": { "TARGETS": ["Truck"] } },
    { "name": "CompletionCamera", "template": "templates/gameplay/completion_camera.json" },
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "ViewButton", "rect": { "anchor": "top-left", "pos": [185, -125], "size": [88, 88] },
        "components": [ { "type": "Button", "onClick": { "target": ".", "method": "NextView" } },
                        { "type": "CameraViewButton" } ] } ] } ] })");
  auto& button = t.Get<engine::Button>("Canvas/ViewButton");
  t.Frames(1);
  EXPECT_TRUE(button.CanBePressed());
  t.Object("CompletionCamera").SetActive(true);
  t.Frames(1);
  EXPECT_FALSE(button.CanBePressed());
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(engine::CameraViewChoice::Of(*t.world).view(), engine::CameraView::Behind);
  t.Object("CompletionCamera").SetActive(false);
  t.Frames(1);
  EXPECT_TRUE(button.CanBePressed());
  t.vehicleFlags().followCamera.cameradrop = true;  // the village's unloading view
  t.Frames(1);
  EXPECT_FALSE(button.CanBePressed());
  t.vehicleFlags().followCamera.cameradrop = false;
  t.Frames(1);
  EXPECT_TRUE(button.CanBePressed());
}

// The choice holds for the run: a level loaded after it shows the same view.
TEST(CameraViews, TheChosenViewHoldsInTheNextScene) {
  TestWorld t;
  LoadWithShippedTemplates(t, kViews);
  t.Frames(1);
  ASSERT_TRUE(t.Get<engine::Button>("Canvas/ViewButton").Click());
  ASSERT_TRUE(t.Get<engine::Button>("Canvas/ViewButton").Click());
  LoadWithShippedTemplates(t, kViews);
  t.Frames(1);
  EXPECT_EQ(t.Get<engine::FollowCamera>("MainCamera").view(), engine::CameraView::Cab);
  EXPECT_EQ(t.Get<engine::Text>("Canvas/ViewButton/ViewName").text, "CAB");
}

// The unloading view is a view from behind whatever was chosen; a target
// without a driver's seat is followed from behind in the cab view.
TEST(CameraViews, TheUnloadingViewAndATargetWithoutACabShowTheViewFromBehind) {
  TestWorld t;
  t.Load(kTwoTrucks);
  auto& camera = t.Get<engine::FollowCamera>("MainCamera");
  engine::CameraViewChoice::Of(*t.world).Set(engine::CameraView::Cab);
  t.Frames(1);
  EXPECT_EQ(camera.view(), engine::CameraView::Behind);
  ExpectNear(CameraAt(t), OrbitPoint(t, "Truck", 0, 30, 10, 2), 1e-3f);
  engine::CameraViewChoice::Of(*t.world).Set(engine::CameraView::Above);
  t.vehicleFlags().followCamera.cameradrop = true;
  t.Frames(1);
  EXPECT_EQ(camera.view(), engine::CameraView::Behind);
  EXPECT_EQ(camera.orbitY, engine::FollowCamera::kDropOrbitY);
  EXPECT_LT(CameraAt(t).y, 3.0f) << "the low unloading view, not the one high above";
  t.vehicleFlags().followCamera.cameradrop = false;
}

}  // namespace
}  // namespace vehicle_tests
