// The bundled demo (scenes/demo.play), which scripts/play runs headless where
// there is no display: it must keep playing through as the scenes change.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/Truckgame.h"

namespace {

using testsupport::RunTruckgame;
using testsupport::ScratchDir;
using ::testing::Contains;
using ::testing::HasSubstr;

TEST(Demo, PlaysFromTheSplashThroughAVillageLevelAndBackToTheMenu) {
  ScratchDir dir;
  auto run = RunTruckgame({"--headless", "--data-dir", dir.path().string(), "--script",
                           std::string(TRUCK_SCENE_DIR) + "/demo.play"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.lines, Contains(HasSubstr("scene 5 \"village\" loaded")));
  EXPECT_THAT(run.lines.back(), HasSubstr("end"));
}

}  // namespace
