// Two worlds in one process keep their runs apart: what one run's scripts,
// players and screens change (a session flag, a held button, the chosen
// view) is that world's alone, and a world made afterwards starts as a fresh
// run does.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/vehicle/CameraView.h"
#include "platform/vehicle/MobileControls.h"
#include "progress/SessionFlags.h"
#include "support/CaseNames.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

struct Apart {
  std::string what;
  std::function<void(TestWorld&)> change;
  std::function<long long(TestWorld&)> read;
};

void PrintTo(const Apart& row, std::ostream* os) { *os << row.what; }

long long FlagNamed(TestWorld& t, const char* name) { return game::FindSessionFlag(name)->read(*t.world); }

std::vector<Apart> Rows() {
  std::vector<Apart> rows;
  // Every flag that play scripts can set, set by its name.
  for (const game::SessionFlag& flag : game::AllSessionFlags()) {
    // A reference can only be cleared by name (a new one would fail its write).
    if (flag.name().ends_with(".instance") || flag.name().ends_with(".Instance")) continue;
    rows.push_back({"flag " + flag.name(), [&flag](TestWorld& t) { ASSERT_TRUE(flag.write(*t.world, 1)); },
                    [&flag](TestWorld& t) { return flag.read(*t.world); }});
  }
  // A shared reference, set by the script that makes itself the instance.
  rows.push_back({"the ad facade's instance",
                  [](TestWorld& t) {
                    t.Load(R"({ "name": "ads", "objects": [
                      { "name": "Facade", "components": [ { "type": "AdsManagerCalling" } ] } ] })");
                  },
                  [](TestWorld& t) { return FlagNamed(t, "AdsManagerCalling.Instance"); }});
  // The driving inputs and the chosen view.
  auto controls = [](TestWorld& t) -> engine::MobileControls& { return engine::MobileControls::Of(*t.world); };
  rows.push_back({"the gas pedal held", [=](TestWorld& t) { controls(t).Press(engine::DrivingButton::Gas); },
                  [=](TestWorld& t) { return (long long)controls(t).held(engine::DrivingButton::Gas); }});
  rows.push_back({"the steering scheme chosen", [=](TestWorld& t) { controls(t).SetMobileControlScheme(2); },
                  [=](TestWorld& t) { return (long long)controls(t).scheme(); }});
  rows.push_back({"the keyboard steering", [=](TestWorld& t) {
                    controls(t).SetSourceInput(engine::InputSource::Desktop, {0, 0, 1});
                  },
                  [=](TestWorld& t) { return (long long)controls(t).input().steer; }});
  rows.push_back({"the gear selected", [=](TestWorld& t) { controls(t).SetGear(engine::Gear::Reverse); },
                  [=](TestWorld& t) { return (long long)controls(t).gear(); }});
  rows.push_back({"the camera view chosen",
                  [](TestWorld& t) { engine::CameraViewChoice::Of(*t.world).Set(engine::CameraView::Cab); },
                  [](TestWorld& t) { return (long long)engine::CameraViewChoice::Of(*t.world).view(); }});
  return rows;
}

class WorldsApart : public ::testing::TestWithParam<Apart> {};

TEST_P(WorldsApart, AChangeInOneWorldIsNotSeenByAnotherNorByAWorldMadeAfterIt) {
  const Apart& row = GetParam();
  TestWorld changed, other;
  const long long fresh = row.read(other);
  ASSERT_EQ(row.read(changed), fresh) << "two new worlds start alike";

  row.change(changed);
  changed.Frames(1);
  other.Frames(1);
  ASSERT_NE(row.read(changed), fresh) << "the change did not take";
  EXPECT_EQ(row.read(other), fresh) << "the other world sees it";

  TestWorld later;
  EXPECT_EQ(row.read(later), fresh) << "a world made after it starts with it";
}

INSTANTIATE_TEST_SUITE_P(Runs, WorldsApart, ::testing::ValuesIn(Rows()), testing_support::NamedByWhat{});

}  // namespace
