// A crash is felt: when the player's truck runs into anything solid (a house,
// a wall, a parked car) hard enough to jolt it, the follow camera shakes, the
// HUD flashes and the crash sounds, the harder the louder; a cone knocked over
// or a touch at walking pace is no crash. A trailer's crash is the truck's.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "VehicleFixtures.h"
#include "objectives/KnockOver.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Ui.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CrashSensor.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/GearControl.h"

namespace vehicle_tests {
namespace {

using engine::InputSource;

// A village house ahead, a cone off to the side, the
// follow camera and the gameplay HUD's top bar.
std::string Street(const std::string& truck) {
  return OpenGround(TruckEntry(truck, "Truck"), R"(,
    { "name": "House", "template": "templates/village/house.json", "position": [0, 0, 30] },
    { "name": "Cone", "template": "templates/level/cone.json", "position": [-30, 0, 0] },
    { "name": "Camera", "template": "templates/vehicles/follow_camera.json", "params": { "TARGETS": ["Truck"] } },
    { "name": "Canvas", "rect": { "anchor": "stretch" }, "children": [
      { "name": "Gear", "components": [ { "type": "GearControl" } ] },
      { "name": "TopBar", "template": "templates/gameplay/hud_top.json",
        "params": { "TRUCKS": ["Truck"], "TARGET": "Gear", "PAUSE": "Forward", "GUIDE": null } } ] })");
}

struct Impact {
  const char* truck;
  float speed;    // m/s towards the house
  float from;     // z of the truck at the start (the house's front is at 27)
  bool reverse;   // backed into it, a rig's trailer first
  bool crash;     // felt as a crash
};

void PrintTo(const Impact& c, std::ostream* os) {
  *os << c.truck << (c.reverse ? " backing" : " driving") << " at " << c.speed << " m/s";
}

class IntoAHouse : public ::testing::TestWithParam<Impact> {};

TEST_P(IntoAHouse, ShakesTheViewFlashesAndSoundsWhenItJoltsTheTruck) {
  const Impact& c = GetParam();
  TestWorld t;
  LoadWithShippedTemplates(t, Street(c.truck));
  engine::GameObject& truck = t.Object("Truck");
  // Facing the house, or backing towards it.
  truck.transform().SetPosition({0, 0, c.from});
  truck.transform().SetRotation(engine::Quat::Yaw(c.reverse ? 180 : 0));
  t.Frames(1);
  if (c.reverse) engine::ShiftGear(*t.world, engine::Gear::Reverse);
  for (auto* body : t.world->FindAll<engine::Rigidbody>())
    if (&body->gameObject() != &t.Object("Cone")) body->SetVelocity({0, 0, c.speed});
  auto& sensor = t.Get<engine::CrashSensor>("Truck");
  auto& sound = t.Get<engine::AudioSource>("Truck/CrashSound");
  auto& camera = t.Get<engine::FollowCamera>("Camera");
  engine::GameObject& flash = t.Object("Canvas/TopBar/CrashFlash");
  float mostShake = 0;
  bool flashed = false;
  int frames = 0;
  for (; frames < 60 * 8 && !sensor.crashed(); ++frames) t.Frames(1);
  if (!c.crash) {
    float front = t.Get<engine::BoxCollider>("Truck").size.z / 2;
    EXPECT_NEAR(truck.transform().position().z + front, 27, 0.1f) << "it did reach the house";
    EXPECT_FALSE(sensor.crashed());
    EXPECT_EQ(sound.playCount(), 0);
    EXPECT_FALSE(flash.activeSelf());
    EXPECT_EQ(camera.shakeOffset().Length(), 0.0f);
    return;
  }
  ASSERT_TRUE(sensor.crashed()) << "never crashed";
  EXPECT_EQ(sound.playCount(), 1);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_GT(sound.volume, 0.45f);
  for (int i = 0; i < 15; ++i) {  // the first quarter second
    t.Frames(1);
    mostShake = std::max(mostShake, camera.shakeOffset().Length());
    flashed = flashed || flash.activeSelf();
  }
  EXPECT_GT(mostShake, 0.05f) << "the view shook";
  EXPECT_LE(mostShake, camera.shake);
  EXPECT_TRUE(flashed);
  t.Seconds(0.5);
  EXPECT_EQ(camera.shakeOffset().Length(), 0.0f) << "over in half a second";
  EXPECT_FALSE(flash.activeSelf());
  EXPECT_EQ(sensor.crashes(), 1) << "pressed against the house, it crashes once";
}

INSTANTIATE_TEST_SUITE_P(
    Impacts, IntoAHouse,
    ::testing::Values(Impact{"truck1.json", 8, 20, false, true}, Impact{"truck3.json", 3, 20, false, true},
                      Impact{"truck2.json", 0.8f, 22.9f, false, false},  // at walking pace: a touch
                      Impact{"trailer_truck2.json", 2.5f, 13, true, true}),  // the trailer's back into the house
    [](const auto& info) {
      std::string truck = info.param.truck;
      return truck.substr(0, truck.find('.')) + (info.param.reverse ? "_backing_" : "_") +
             std::to_string(int(info.param.speed * 10)) + "dm_s";
    });

// Harder crashes are felt harder.
TEST(CrashSensor, AHarderCrashIsStrongerAndLouder) {
  float strength[2], volume[2];
  for (int i = 0; i < 2; ++i) {
    TestWorld t;
    LoadWithShippedTemplates(t, Street("truck1.json"));
    t.Object("Truck").transform().SetPosition({0, 0, 20});
    t.Frames(1);
    t.Get<engine::Rigidbody>("Truck").SetVelocity({0, 0, i == 0 ? 3.0f : 12.0f});
    t.Seconds(3);
    auto& sensor = t.Get<engine::CrashSensor>("Truck");
    ASSERT_TRUE(sensor.crashed());
    strength[i] = sensor.strength();
    volume[i] = t.Get<engine::AudioSource>("Truck/CrashSound").volume;
  }
  EXPECT_LT(strength[0], 0.4f);
  EXPECT_FLOAT_EQ(strength[1], 1.0f);
  EXPECT_LT(volume[0], volume[1]);
}

// Knocking a cone over jolts nothing: a parking judge counts the hit, but no
// crash shakes the view.
TEST(CrashSensor, AConeKnockedOverIsNoCrash) {
  TestWorld t;
  LoadWithShippedTemplates(t, Street("truck1.json"));
  t.Object("Truck").transform().SetPosition({-30, 0, -10});
  t.Frames(1);
  t.Get<engine::Rigidbody>("Truck").SetVelocity({0, 0, 6});
  Controls(t).SetSourceInput(InputSource::Desktop, {1, 0, 0});
  t.Seconds(3);
  EXPECT_TRUE(t.Get<game::KnockOver>("Cone").down());
  EXPECT_FALSE(t.Get<engine::CrashSensor>("Truck").crashed());
  EXPECT_EQ(t.Get<engine::FollowCamera>("Camera").shakeOffset().Length(), 0.0f);
}

}  // namespace
}  // namespace vehicle_tests
