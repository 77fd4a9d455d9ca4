// The play scripts level_*.play, played headless by truckgame on the shipped
// scenes: from the splash through the menu into a level of each gameplay mode,
// played to completion (and once lost first), then Next or Home; and crash_*.play,
// a crash into a parking level's wall and into a cone. Each script
// checks its own steps; the test adds the order of scene loads and store
// writes in the transcript.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/Truckgame.h"

using headless_tests::ExpectShippedPlay;
using headless_tests::ScriptTestName;
using headless_tests::ShippedPlay;

namespace {

class LevelPlays : public ::testing::TestWithParam<ShippedPlay> {};

TEST_P(LevelPlays, PlayThroughTheMenuToCompletionAndBack) {
  ExpectShippedPlay(std::string(TRUCK_TEST_DIR) + "/e2e/" + GetParam().script, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LevelPlays,
    ::testing::Values(
        ShippedPlay{"level_parking.play",
             {"store Mode = 3", "store CurrentLvl_Park = 0", "scene 2 \"truck_parking\" loaded", "store Cash = 1000",
              "> tap Pause", "> tap Resume", "store Arcade_lvl0 = 1", "> tap Next", "scene 1 \"menu\" loaded",
              "store CurrentLvl_Park = 1", "scene 2 \"truck_parking\" loaded", "store Cash = 2000",
              "store Arcade_lvl1 = 1", "scene 1 \"menu\" loaded"}},
        ShippedPlay{"level_trailer.play",
             {"store Mode = 4", "store CurrentLvl_Trans = 5", "scene 3 \"trailer_parking\" loaded", "log fail..",
              "> tap Replay", "scene 3 \"trailer_parking\" loaded", "store Cash = 1000", "store Trans_lvl5 = 1",
              "> tap Home", "scene 1 \"menu\" loaded"}},
        ShippedPlay{"level_driving.play",
             {"store Mode = 5", "store Cash = 0", "store Bus = 2", "scene 4 \"truck_driving\" loaded",
              "log Counter VAlue is : 1", "log Counter VAlue is : 2", "store Cash = 1000", "store Drive_lvl0 = 1",
              "> tap Next", "scene 1 \"menu\" loaded", "store CurrentLvl_Drive = 1",
              "scene 4 \"truck_driving\" loaded", "store Cash = 2000", "store Drive_lvl1 = 1",
              "scene 1 \"menu\" loaded"}},
        // One crash is one hit; a cone touched does not hold the truck.
        ShippedPlay{"crash_wall.play", {"store CurrentLvl_Park = 4", "scene 2 \"truck_parking\" loaded", "log 2"}},
        ShippedPlay{"crash_cone.play", {"store CurrentLvl_Park = 1", "scene 2 \"truck_parking\" loaded", "log 2"}}),
    ScriptTestName);

}  // namespace
