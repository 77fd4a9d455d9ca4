// One crash is one touch. A truck driven into a wall with the gas held (head
// on, glancing, steering into it or away) stays against it or scrapes along it,
// and never comes back onto it for a second hit; a cone it meets falls over and
// the truck drives on.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "VehicleFixtures.h"
#include "objectives/Arcadeparking.h"
#include "objectives/KnockOver.h"
#include "platform/physics/Collider.h"

namespace vehicle_tests {
namespace {

using engine::InputSource;

// The truck with the truck parking mode's judge, which counts its hits.
std::string JudgedTruck(const std::string& file, float heading) {
  return TruckEntry(file, "Truck",
                    R"(, "rotation": [0, )" + std::to_string(heading) + R"(, 0],
      "components": [ { "type": "Arcadeparking", "hit": "./HitSound" } ],
      "children": [ { "name": "HitSound",
                      "components": [ { "type": "AudioSource", "clip": "hit", "playOnAwake": true, "enabled": false } ] } ])");
}

// Every body of the rig (a trailer too) rolling at `speed` along its heading.
void Roll(TestWorld& t, float speed) {
  for (auto* body : t.world->FindAll<engine::Rigidbody>())
    body->SetVelocity(body->gameObject().transform().forward() * speed);
}

int HitsTaken(TestWorld& t) { return game::Arcadeparking::kHitBudget - t.flags().arcadeParking.count; }

struct Crash {
  const char* truck;
  float heading;  // degrees from along the wall (0) to straight at it (90)
  float speed;    // m/s at the start, the gas held all the way
  float steer;    // held too: positive into the wall, negative away from it
};

void PrintTo(const Crash& c, std::ostream* os) {
  *os << c.truck << " at " << c.heading << " degrees, " << c.speed << " m/s, steering " << c.steer;
}

class IntoAWall : public ::testing::TestWithParam<Crash> {};

TEST_P(IntoAWall, IsOneHitHoweverTheTruckGoesOnPressingIt) {
  const Crash& c = GetParam();
  TestWorld t;
  // A long wall 8 m to the right of the truck, along its way at 0 degrees.
  LoadWithShippedTemplates(t, OpenGround(JudgedTruck(c.truck, c.heading), R"(,
    { "name": "Wall", "template": "templates/level/wall.json", "position": [8, 0, 20],
      "params": { "SIZE": [0.6, 1.2, 120] } })"));
  t.Frames(1);
  Roll(t, c.speed);
  Controls(t).SetSourceInput(InputSource::Desktop, {1, 0, c.steer});
  int firstHitAt = -1;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    t.Frames(1);
    if (firstHitAt < 0 && HitsTaken(t) > 0) firstHitAt = frame;
  }
  ASSERT_GE(firstHitAt, 0) << "never reached the wall";
  EXPECT_EQ(HitsTaken(t), 1) << "one crash, " << HitsTaken(t) << " hits";
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, IntoAWall,
    ::testing::Values(Crash{"truck1.json", 90, 9, 0},  // head on: it used to bounce off and drive back in
                      Crash{"truck2.json", 90, 14, 1}, Crash{"truck1.json", 70, 14, 0},  // pivots on its corner
                      Crash{"truck1.json", 20, 9, 0},  // glances off: its tail swings in
                      Crash{"truck2.json", 20, 14, 1}, Crash{"truck2.json", 10, 14, 1},
                      Crash{"truck3.json", 70, 6, -1}, Crash{"truck3.json", 20, 3, 1},
                      Crash{"trailer_truck1.json", 20, 9, 1}, Crash{"trailer_truck2.json", 45, 6, 0},
                      Crash{"trailer_truck3.json", 45, 6, 0}),
    [](const auto& info) {
      const Crash& c = info.param;
      std::string truck = c.truck;
      return truck.substr(0, truck.find('.')) + "_" + std::to_string(int(c.heading)) + "deg_" +
             std::to_string(int(c.speed)) + "ms_steer" + (c.steer > 0 ? "In" : c.steer < 0 ? "Away" : "Straight");
    });

struct ConeMeeting {
  const char* truck;
  float speed;  // m/s as the truck meets the cone (0: standing with its nose at it)
};

void PrintTo(const ConeMeeting& c, std::ostream* os) { *os << c.truck << " at " << c.speed << " m/s"; }

class IntoACone : public ::testing::TestWithParam<ConeMeeting> {};

TEST_P(IntoACone, KnocksItOverForOneHitAndDrivesOnWithTheGas) {
  const ConeMeeting& c = GetParam();
  TestWorld t;
  LoadWithShippedTemplates(t, OpenGround(JudgedTruck(c.truck, 0), R"(,
    { "name": "Cone", "template": "templates/level/cone.json", "position": [0.5, 0, 20] })"));
  t.Frames(1);
  auto& truck = t.Get<engine::TruckController>("Truck");
  // Its nose 0.3 m short of the cone, rolling at the speed.
  float nose = t.Get<engine::BoxCollider>("Truck").size.z / 2;
  t.Object("Truck").transform().SetPosition({0, 0, 20 - 0.3f - 0.28f - nose});
  t.Frames(1);
  Roll(t, c.speed);
  Controls(t).SetSourceInput(InputSource::Desktop, {1, 0, 0});
  t.Seconds(0.5);
  ASSERT_EQ(HitsTaken(t), 1) << "the cone was not met, or met twice";
  auto& cone = t.Get<game::KnockOver>("Cone");
  EXPECT_TRUE(cone.down());
  // Never held there with the gas in D: it goes on past the cone's spot.
  float slowest = 1e9f;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    t.Frames(1);
    if (frame > 30) slowest = std::min(slowest, truck.forwardSpeed());
  }
  EXPECT_GT(slowest, 1.0f) << "held by the cone";
  EXPECT_GT(t.Object("Truck").transform().position().z, 20 + 3);
  EXPECT_EQ(HitsTaken(t), 1);
  // The cone lies on its side, where the truck pushed it, and stops nothing.
  engine::Vec3 upright = t.Object("Cone/Shape").transform().rotation().Rotate({0, 1, 0});
  EXPECT_LT(upright.y, std::cos(60 * engine::kDegToRad));
  EXPECT_GT(upright.z, 0.5f) << "fell the way it was pushed";
  EXPECT_FALSE(t.Get<engine::BoxCollider>("Cone").enabled());
}

INSTANTIATE_TEST_SUITE_P(Meetings, IntoACone,
                         ::testing::Values(ConeMeeting{"truck1.json", 0}, ConeMeeting{"truck1.json", 1},
                                           ConeMeeting{"truck2.json", 4}, ConeMeeting{"truck3.json", 8},
                                           ConeMeeting{"trailer_truck1.json", 2}),
                         [](const auto& info) {
                           std::string truck = info.param.truck;
                           return truck.substr(0, truck.find('.')) + "_" + std::to_string(int(info.param.speed)) + "ms";
                         });

}  // namespace
}  // namespace vehicle_tests
