// A parked truck is held (made kinematic) where it stopped once the level is
// complete. Nothing moved, so its sensors keep what they see: no trigger exits,
// and a truck parked in reverse keeps its rear view and the gear control's
// `reverse`. Two shipped parking levels that end backing into the bay, one
// with an obstacle behind the truck (its rear view on), one without.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LevelDrive.h"
#include "objectives/CamerachangeBack.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/GearControl.h"
#include "platform/vehicle/MobileControls.h"

namespace levels {
namespace {

// Notes what leaves the trigger volume of the sensor it sits on.
class ExitNotes : public engine::Behaviour {
  TRUCK_COMPONENT(ExitNotes)
 public:
  std::vector<std::string>* notes = nullptr;
  void OnTriggerExit(engine::Collider& other) override {
    notes->push_back(gameObject().name() + " lost " + other.gameObject().name());
  }
};

struct ParkedInReverse {
  int level;  // the menu's 0-based index
  bool rearView;
};

void PrintTo(const ParkedInReverse& c, std::ostream* os) { *os << "parking level " << c.level + 1; }

class FrozenTruck : public ::testing::TestWithParam<ParkedInReverse> {};

TEST_P(FrozenTruck, KeepsWhatItsSensorsSeeAndStaysInReverse) {
  LevelRun run(kParking, 1, GetParam().level);
  std::vector<std::string> exits;
  for (const char* sensor : {"RearSensor", "FrontSensor"})
    for (engine::GameObject* child : run.Truck().children())
      if (child->name() == sensor) child->AddComponent<ExitNotes>().notes = &exits;
  auto& rear = *run.Truck().GetComponentInChildren<game::CamerachangeBack>();
  engine::Rigidbody& body = *run.Truck().GetComponent<engine::Rigidbody>();

  int framesFrozen = 0;
  DriveResult r = run.Autopilot(180, [&] {
    if (!body.isKinematic()) return;
    if (framesFrozen++ == 0) exits.clear();  // from the freeze on
  });
  ASSERT_TRUE(r.completed) << r;
  ASSERT_TRUE(body.isKinematic());
  ASSERT_EQ(engine::MobileControls::Of(*run.t.world).gear(), engine::Gear::Reverse) << "the level ends backing in";
  ASSERT_EQ(rear.FrontCam->enabled(), GetParam().rearView) << "the rear view as the truck stopped";
  run.t.Seconds(1);
  EXPECT_EQ(exits, std::vector<std::string>{});
  EXPECT_TRUE(run.t.vehicleFlags().gearControl.reverse);
  EXPECT_EQ(rear.FrontCam->enabled(), GetParam().rearView);
  EXPECT_EQ(rear.mirror->activeSelf(), GetParam().rearView);
}

INSTANTIATE_TEST_SUITE_P(ParkingLevels, FrozenTruck, ::testing::Values(ParkedInReverse{6, true}, ParkedInReverse{9, false}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level + 1); });

}  // namespace
}  // namespace levels
