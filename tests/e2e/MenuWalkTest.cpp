// The play scripts of this folder, played headless by truckgame on the shipped
// scenes: from the splash through the menu to the load of each mode's
// gameplay scene. Each script checks its own steps; the test adds what the
// transcript must show (the progress keys written and the scene loaded).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/Truckgame.h"

using headless_tests::Events;
using headless_tests::Outcome;
using headless_tests::RunTruckgame;
using headless_tests::ScratchDir;
using testing::Contains;

namespace {

struct Walk {
  const char* script;
  std::vector<std::string> events;  // transcript lines without their stamps, in order
};

class MenuWalks : public ::testing::TestWithParam<Walk> {};

TEST_P(MenuWalks, PlayToTheirEndAndShowTheirKeysAndSceneInTheTranscript) {
  ScratchDir data;
  std::string script = std::string(TRUCK_TEST_DIR) + "/e2e/" + GetParam().script;
  // Ads that fill would hold the game in the background until a script closes
  // them; these walks are about the menu, so the sandbox networks never fill.
  Outcome run = RunTruckgame({"--headless", "--script", script, "--data-dir", data.path().string(), "--fill-a", "0",
                              "--fill-b", "0"});
  ASSERT_EQ(run.status, 0) << run.err << "\n" << run.out;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> events = Events(run);
  auto at = events.begin();
  for (const std::string& expected : GetParam().events) {
    at = std::find(at, events.end(), expected);
    ASSERT_NE(at, events.end()) << "missing, or out of order: " << expected << "\n" << run.out;
  }
  EXPECT_EQ(events.back(), "end");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MenuWalks,
    ::testing::Values(
        Walk{"menu_parking.play",
             {"scene 0 \"splash\" loaded", "store Sound = 1", "scene 1 \"menu\" loaded", "store firsttime = 1",
              "store Mode = 3", "store Cash = 500", "store Park_Bus2 = 1", "store Bus = 2",
              "store CurrentLvl_Park = 4", "scene 2 \"truck_parking\" loaded"}},
        Walk{"menu_trailer.play",
             {"scene 1 \"menu\" loaded", "store Mode = 4", "store Bus = 1", "store CurrentLvl_Trans = 0",
              "scene 3 \"trailer_parking\" loaded"}},
        Walk{"menu_driving.play",
             {"scene 1 \"menu\" loaded", "store Mode = 5", "store Bus = 1", "store CurrentLvl_Drive = 9",
              "scene 4 \"truck_driving\" loaded"}},
        Walk{"menu_village.play",
             {"scene 1 \"menu\" loaded", "store Mode = 2", "store Bus = 2", "store Mode = 1", "store Bus = 1",
              "store CurrentLvlBus = 2", "scene 5 \"village\" loaded"}},
        Walk{"menu_settings.play", {"scene 1 \"menu\" loaded", "store Sound = 0", "store Sound = 1"}}),
    [](const auto& info) {
      std::string name = info.param.script;
      return name.substr(0, name.find('.'));
    });

TEST(MenuWalks, TheShippedScenesPassTheSceneCheck) {
  Outcome run = RunTruckgame({"--check-scenes"});
  EXPECT_EQ(run.status, 0) << run.err << run.out;
}

}  // namespace
