// Parking levels lost the two ways a parking level is lost, driven by hand
// through the on-screen controls: three starts of touching cones, or a fail
// zone entered. The fail panel shows, the controls and the music go, nothing is
// paid or marked, and the bay reached afterwards changes nothing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LevelDrive.h"
#include "platform/engine/AudioSource.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/GearControl.h"
#include "progress/SessionFlags.h"

namespace levels {
namespace {

using engine::DrivingButton;

// One touch of the on-screen controls, `at` seconds into the level.
struct Touch {
  double at;
  enum What { Press, Release, Reverse, Forward } what;
  DrivingButton button = DrivingButton::Gas;
};

// A drive by hand, from the level's start.
struct HandDrive {
  const char* name;
  const Mode* mode;
  int level;
  std::vector<Touch> touches;
  std::vector<std::string> lines;  // debug lines the judge writes, in order
  bool thenToTheBay;               // the lane is still open: the autopilot drives on into the bay
};

void Apply(const Touch& touch, engine::DrivingControls& controls, engine::World& world) {
  switch (touch.what) {
    case Touch::Press: controls.Press(touch.button); break;
    case Touch::Release: controls.Release(touch.button); break;
    case Touch::Reverse: engine::LiveGearControl(world)->Reverse(); break;
    case Touch::Forward: engine::LiveGearControl(world)->Forward(); break;
  }
}

void PrintTo(const HandDrive& d, std::ostream* os) { *os << d.name; }

class LostLevel : public ::testing::TestWithParam<HandDrive> {};

TEST_P(LostLevel, ShowsTheFailPanelAndPaysNothing) {
  const HandDrive& d = GetParam();
  LevelRun run(*d.mode, 1, d.level);
  engine::DrivingControls* controls = engine::LiveDrivingControls(*run.t.world);
  ASSERT_NE(controls, nullptr);
  int frame = 0;
  DriveResult r = run.Run(40, [&] {
    ++frame;
    for (const Touch& touch : d.touches)
      if (frame == int(touch.at * 60)) Apply(touch, *controls, *run.t.world);
  });
  ASSERT_TRUE(r.failed) << r;
  EXPECT_FALSE(r.completed);
  std::vector<std::string> log = run.LogSinceLoad();
  auto at = log.begin();
  for (const std::string& line : d.lines) {
    at = std::find(at, log.end(), line);
    ASSERT_NE(at, log.end()) << "missing, or out of order: " << line;
  }
  EXPECT_FALSE(run.Object("DrivingControls").activeSelf());
  EXPECT_FALSE(run.Object("Sound").activeSelf());
  EXPECT_DOUBLE_EQ(run.t.world->time().timeScale(), 1.0);

  // The first outcome is final: the bay reached afterwards raises the goal
  // flag, and nothing comes of it.
  if (d.thenToTheBay) run.StartAutopilot();
  run.t.Seconds(60);
  if (d.thenToTheBay) {
    EXPECT_TRUE(d.mode == &kParking ? run.t.flags().arcadeMode.dropBool : run.t.flags().transportMode.dropBool);
  }
  EXPECT_FALSE(run.Object("CompletePanel").activeSelf());
  EXPECT_EQ(run.t.store->GetInt("Cash"), 0);
  EXPECT_EQ(run.t.store->GetInt(d.mode->markPrefix + std::to_string(d.level)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ByHand, LostLevel,
    ::testing::Values(
        // Into the cone row on the right, back off, and into it again.
        HandDrive{"parking_cones", &kParking, 1,
                  {{0.1, Touch::Press}, {2.0, Touch::Press, DrivingButton::Right}, {2.3, Touch::Release, DrivingButton::Right},
                   {9, Touch::Reverse}, {11, Touch::Forward}, {11.2, Touch::Press, DrivingButton::Right},
                   {11.5, Touch::Release, DrivingButton::Right}},
                  {"2", "1", "0"}, false},
        // Off the lane to the left, into the red zone beside it.
        HandDrive{"parking_fail_zone", &kParking, 5,
                  {{0.1, Touch::Press}, {1.0, Touch::Press, DrivingButton::Left}, {1.6, Touch::Release, DrivingButton::Left}},
                  {"fail.."}, true},
        HandDrive{"trailer_cones", &kTrailer, 2,
                  {{0.1, Touch::Press}, {2.0, Touch::Press, DrivingButton::Left}, {2.4, Touch::Release, DrivingButton::Left},
                   {9, Touch::Reverse}, {11, Touch::Forward}, {11.2, Touch::Press, DrivingButton::Left},
                   {11.6, Touch::Release, DrivingButton::Left}},
                  {"2", "1", "0"}, false},
        HandDrive{"trailer_fail_zone", &kTrailer, 5,
                  {{0.1, Touch::Press}, {1.0, Touch::Press, DrivingButton::Right}, {1.8, Touch::Release, DrivingButton::Right}},
                  {"fail.."}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace levels
