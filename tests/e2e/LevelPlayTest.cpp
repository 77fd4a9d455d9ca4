// The play scripts level_*.play, played headless by truckgame on the shipped
// scenes: from the splash through the menu into a level of each gameplay mode,
// played to completion (and once lost first), then Next or Home. Each script
// checks its own steps; the test adds the order of scene loads and store
// writes in the transcript.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "headless/Truckgame.h"

using headless_tests::Events;
using headless_tests::Outcome;
using headless_tests::RunTruckgame;
using headless_tests::ScratchDir;

namespace {

struct Play {
  const char* script;
  std::vector<std::string> events;  // transcript lines without their stamps, in this order
  friend void PrintTo(const Play& p, std::ostream* os) { *os << p.script; }
};

class LevelPlays : public ::testing::TestWithParam<Play> {};

TEST_P(LevelPlays, PlayThroughTheMenuToCompletionAndBack) {
  ScratchDir data;
  std::string script = std::string(TRUCK_TEST_DIR) + "/e2e/" + GetParam().script;
  // Ads that fill would hold the game in the background until a script closes
  // them; these plays are about the levels, so the sandbox networks never fill.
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
    Scripts, LevelPlays,
    ::testing::Values(
        Play{"level_parking.play",
             {"store Mode = 3", "store CurrentLvl_Park = 0", "scene 2 \"truck_parking\" loaded", "store Cash = 1000",
              "> tap Pause", "> tap Resume", "store Arcade_lvl0 = 1", "> tap Next", "scene 1 \"menu\" loaded",
              "store CurrentLvl_Park = 1", "scene 2 \"truck_parking\" loaded", "store Cash = 2000",
              "store Arcade_lvl1 = 1", "scene 1 \"menu\" loaded"}},
        Play{"level_trailer.play",
             {"store Mode = 4", "store CurrentLvl_Trans = 5", "scene 3 \"trailer_parking\" loaded", "log fail..",
              "> tap Replay", "scene 3 \"trailer_parking\" loaded", "store Cash = 1000", "store Trans_lvl5 = 1",
              "> tap Home", "scene 1 \"menu\" loaded"}},
        Play{"level_driving.play",
             {"store Mode = 5", "store Cash = 0", "store Bus = 2", "scene 4 \"truck_driving\" loaded",
              "log Counter VAlue is : 1", "log Counter VAlue is : 2", "store Cash = 1000", "store Drive_lvl0 = 1",
              "> tap Next", "scene 1 \"menu\" loaded", "store CurrentLvl_Drive = 1",
              "scene 4 \"truck_driving\" loaded", "store Cash = 2000", "store Drive_lvl1 = 1",
              "scene 1 \"menu\" loaded"}}),
    [](const auto& info) {
      std::string name = info.param.script;
      return name.substr(0, name.find('.'));
    });

}  // namespace
