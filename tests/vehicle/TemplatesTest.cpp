// The shipped vehicle templates: every truck, the driving controls and the
// follow camera load, and carry what the level scripts and the renderer rely on.

#include <gtest/gtest.h>

#include <cmath>

#include "VehicleFixtures.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/vehicle/CrashSensor.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/GearControl.h"
#include "platform/vehicle/TrailerAxle.h"

namespace vehicle_tests {
namespace {

// Counts the object itself and all its descendants, going by the mesh's wheel flag and not by
// names. Called on an articulated truck it therefore takes in the trailer's wheels too.
int CountWheels(const engine::GameObject& o) {
  int n = 0;
  if (auto* mesh = o.GetComponent<engine::MeshRenderer>(); mesh && mesh->wheel) ++n;
  for (engine::GameObject* child : o.children()) n += CountWheels(*child);
  return n;
}

// Looks at direct children only and gives back the first with that name, or null when there is
// none. Deeper objects need one call per level, as with the trailer and then its rear sensor.
engine::GameObject* Child(engine::GameObject& o, const std::string& name) {
  for (engine::GameObject* c : o.children())
    if (c->name() == name) return c;
  return nullptr;
}

// Takes a pointer so that the result of a `Child` lookup can be passed straight in, null included.
// A failed ASSERT here returns from this helper only: the calling test carries on with its own
// checks.
void ExpectSensor(engine::GameObject* sensor) {
  ASSERT_NE(sensor, nullptr);
  auto* box = sensor->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  engine::GameObject* cam = Child(*sensor, "FrontCam");
  ASSERT_NE(cam, nullptr);
  auto* camera = cam->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->isPictureInPicture());
  EXPECT_FALSE(camera->enabled());  // the sensor scripts switch it on near obstacles
  engine::GameObject* mirror = Child(*sensor, "mirror");
  ASSERT_NE(mirror, nullptr);
  // This reads the mirror's own flag, so it must be switched off itself; an inactive parent would
  // not satisfy the check.
  EXPECT_FALSE(mirror->activeSelf());
}

// Each TEST_P on this fixture runs once for every entry of `kShippedTrucks`, so a truck added
// there is held to all these checks without a new test.
class ShippedTruckTemplate : public ::testing::TestWithParam<ShippedTruck> {};

TEST_P(ShippedTruckTemplate, IsATaggedBodyWithAControllerWheelsAndTwoSensors) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry(GetParam().file, "Car1", R"(, "position": [5, 0, 7])")));
  t.Frames(1);
  engine::GameObject& truck = t.Object("Car1");
  EXPECT_EQ(truck.tag(), "Player");
  EXPECT_NE(truck.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(truck.GetComponent<engine::BoxCollider>(), nullptr);
  auto* controller = truck.GetComponent<engine::TruckController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->SettingsMakeSense());
  EXPECT_NEAR(truck.transform().position().x, 5.0f, 1e-4);  // the level's placement wins
  ExpectSensor(Child(truck, "FrontSensor"));
  // The rear sensor hangs on whatever forms the back of the vehicle: the truck itself, or the
  // trailer when it is articulated. The branch below moves this pointer on before the sensor is
  // looked up.
  engine::GameObject* rearHolder = &truck;
  if (GetParam().articulated) {
    engine::GameObject* trailer = Child(truck, "Trailer");
    ASSERT_NE(trailer, nullptr);
    EXPECT_NE(trailer->tag(), "Player");  // the hitch and pickup points stop the tractor
    auto* hinge = trailer->GetComponent<engine::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_TRUE(hinge->connected());
    EXPECT_NE(trailer->GetComponent<engine::TrailerAxle>(), nullptr);
    // The kingpin sits on the tractor's fifth wheel.
    engine::Vec3 kingpin = trailer->transform().TransformPoint(hinge->anchor);
    engine::Vec3 fifthWheel = Child(truck, "FifthWheel")->transform().position();
    // The anchor is given in the trailer's own space, so it is turned into a world point before
    // being compared. Only z is checked; a difference sideways or in height would pass.
    EXPECT_NEAR(kingpin.z, fifthWheel.z, 1e-3);
    rearHolder = trailer;
    EXPECT_GE(CountWheels(*trailer), 2);
  }
  ExpectSensor(Child(*rearHolder, "RearSensor"));
  // For an articulated truck this total includes the trailer's wheels, so two on each part are
  // enough.
  EXPECT_GE(CountWheels(truck), 4);
}

// The view from the cab sits where the driver's eyes are: inside the cab, far
// enough behind the truck's front that a wall it is pressed against lies
// beyond the view's nearest distance (0.1 m), and above the windscreen's top
// edge, which the view does not see from inside. It carries the crash sound
// and the crash sensor.
TEST_P(ShippedTruckTemplate, HasADriversEyeInItsCabAndACrashSensor) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry(GetParam().file, "Car1")));
  t.Frames(1);
  engine::GameObject& truck = t.Object("Car1");
  engine::GameObject* eye = Child(truck, "DriverEye");
  ASSERT_NE(eye, nullptr);
  engine::GameObject* cab = Child(truck, "Cab");
  ASSERT_NE(cab, nullptr);
  // The eye, the cab and the body's box are all measured in the truck's own space, so the
  // comparisons below do not depend on where the level puts the truck.
  engine::Vec3 at = eye->transform().localPosition();
  const auto* body = truck.GetComponent<engine::BoxCollider>();
  // The box's front face: with a centre at z = 1 and a length of 6 it lies at 4, and the eye must
  // then be between 3.5 and 3.88.
  float front = body->center.z + body->size.z / 2;
  EXPECT_LT(at.z, front - 0.12f) << "a wall at the front would be nearer than the view's nearest distance";
  EXPECT_GT(at.z, front - 0.5f) << "in the cab's front, not in its back";
  engine::Vec3 cabSize = cab->GetComponent<engine::MeshRenderer>()->size;
  engine::Vec3 cabAt = cab->transform().localPosition();
  EXPECT_LT(at.y, cabAt.y + cabSize.y / 2) << "under the cab's roof";
  EXPECT_LT(std::fabs(at.x - cabAt.x), cabSize.x / 2);
  engine::GameObject* glass = Child(*cab, "Windscreen");
  ASSERT_NE(glass, nullptr);
  // The glass is a child of the cab, so its height is added to the cab's. With the cab at 1.5, the
  // glass 0.4 above that and 0.8 tall, the top is at 2.3 and the eye must be above 2.42.
  float glassTop = cabAt.y + glass->transform().localPosition().y + glass->GetComponent<engine::MeshRenderer>()->size.y / 2;
  EXPECT_GT(at.y, glassTop + 0.12f) << "the glass's top edge would show at the bottom of the view";
  EXPECT_NE(truck.GetComponent<engine::CrashSensor>(), nullptr);
  EXPECT_NE(t.Get<engine::CrashSensor>("Car1").sound.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Trucks, ShippedTruckTemplate, ::testing::ValuesIn(kShippedTrucks),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           // GoogleTest allows no dots in a parameter name, so the extension is
                           // cut off: "truck2.json" becomes "truck2". The names must also differ
                           // from one another, so no two files may share the part before the dot.
                           return name.substr(0, name.find('.'));
                         });

TEST(ShippedTemplates, TheTrucksDifferInHandling) {
  TestWorld t;
  std::string entries;
  // The trucks stand side by side at x = 20, 40 and 60, which keeps their bodies apart; the comma
  // goes before every entry but the first to keep the JSON list valid.
  for (int i = 1; i <= 3; ++i)
    entries += (i > 1 ? "," : "") + TruckEntry("truck" + std::to_string(i) + ".json", "Car" + std::to_string(i),
                                               R"(, "position": [)" + std::to_string(i * 20) + ", 0, 0]");
  LoadWithShippedTemplates(t, OpenGround(entries));
  auto& a = t.Get<engine::TruckController>("Car1");
  auto& b = t.Get<engine::TruckController>("Car2");
  auto& c = t.Get<engine::TruckController>("Car3");
  EXPECT_GT(a.topSpeed, b.topSpeed);
  EXPECT_GT(b.topSpeed, c.topSpeed);
  // Top speed is ordered across all three trucks, but mass and wheelbase are compared only between
  // the first and the third, which leaves the middle one free.
  EXPECT_LT(t.Get<engine::Rigidbody>("Car1").mass, t.Get<engine::Rigidbody>("Car3").mass);
  EXPECT_LT(a.wheelbase(), c.wheelbase());
}

TEST(ShippedTemplates, DrivingControlsBindTheirButtonsAndTheFollowCameraItsTargets) {
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(TruckEntry("truck1.json", "Car1"), R"(,
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Controls", "template": "templates/vehicles/driving_controls.json" } ] },
    { "name": "MainCamera", "template": "templates/vehicles/follow_camera.json",
      "params": { "TARGETS": ["Car1"] } })"));
  t.Frames(2);
  auto& controls = t.Get<engine::DrivingControls>("Controls");
  EXPECT_TRUE(controls.buttonsControls);
  EXPECT_TRUE(controls.wheelControls);
  // Scheme 0 shows its buttons only.
  EXPECT_TRUE(controls.buttonsControls->activeSelf());
  EXPECT_FALSE(controls.wheelControls->activeSelf());
  EXPECT_FALSE(controls.tiltControls->activeSelf());
  EXPECT_FALSE(controls.joystickControls->activeSelf());
  // Pressing and releasing are separate steps here because the pedal counts as held in between;
  // the input must show the change after each of them.
  EXPECT_TRUE(t.Get<engine::Button>("Canvas/Controls/Gas").Press());
  EXPECT_TRUE(Controls(t).held(engine::DrivingButton::Gas));
  EXPECT_TRUE(t.Get<engine::Button>("Canvas/Controls/Gas").Release());
  EXPECT_FALSE(Controls(t).held(engine::DrivingButton::Gas));
  EXPECT_TRUE(t.Get<engine::Button>("Canvas/Controls/SteerButtons/Left").Press());
  // Left is the negative direction of steering.
  EXPECT_LT(Controls(t).input().steer, 0.0f);
  EXPECT_TRUE(t.Get<engine::Button>("Canvas/Controls/GearControl/ReverseButton").Click());
  EXPECT_EQ(Controls(t).gear(), engine::Gear::Reverse);
  // The gear shows in two places, the driving input and the shared vehicle flags, and one click
  // must change both.
  EXPECT_TRUE(t.vehicleFlags().gearControl.reverse);
  auto& camera = t.Get<engine::FollowCamera>("MainCamera");
  EXPECT_EQ(camera.CurrentTarget(), &t.Object("Car1"));
  EXPECT_NE(t.Object("MainCamera").GetComponent<engine::Camera>(), nullptr);
}

}  // namespace
}  // namespace vehicle_tests
