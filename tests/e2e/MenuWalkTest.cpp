// The play scripts of this folder, played headless by truckgame on the shipped
// scenes: from the splash through the menu to the load of each mode's
// gameplay scene. Each script checks its own steps; the test adds what the
// transcript must show (the progress keys written and the scene loaded).

#include <gtest/gtest.h>

#include "headless/Truckgame.h"

using headless_tests::ExpectShippedPlay;
using testsupport::Outcome;
using testsupport::RunTruckgame;
using headless_tests::ScriptTestName;
using headless_tests::ShippedPlay;

namespace {

class MenuWalks : public ::testing::TestWithParam<ShippedPlay> {};

TEST_P(MenuWalks, PlayToTheirEndAndShowTheirKeysAndSceneInTheTranscript) {
  ExpectShippedPlay(std::string(TRUCK_TEST_DIR) + "/e2e/" + GetParam().script, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MenuWalks,
    ::testing::Values(
        ShippedPlay{"menu_parking.play",
             {"scene 0 \"splash\" loaded", "store Sound = 1", "scene 1 \"menu\" loaded", "store firsttime = 1",
              "store Mode = 3", "store Cash = 500", "store Park_Bus2 = 1", "store Bus = 2",
              "store CurrentLvl_Park = 4", "scene 2 \"truck_parking\" loaded"}},
        ShippedPlay{"menu_trailer.play",
             {"scene 1 \"menu\" loaded", "store Mode = 4", "store Bus = 1", "store CurrentLvl_Trans = 0",
              "scene 3 \"trailer_parking\" loaded"}},
        ShippedPlay{"menu_driving.play",
             {"scene 1 \"menu\" loaded", "store Mode = 5", "store Bus = 1", "store CurrentLvl_Drive = 9",
              "scene 4 \"truck_driving\" loaded"}},
        ShippedPlay{"menu_village.play",
             {"scene 1 \"menu\" loaded", "store Mode = 2", "store Bus = 2", "store Mode = 1", "store Bus = 1",
              "store CurrentLvlBus = 2", "scene 5 \"village\" loaded"}},
        ShippedPlay{"menu_settings.play", {"scene 1 \"menu\" loaded", "store Sound = 0", "store Sound = 1"}},
        ShippedPlay{"menu_panels.play",
             {"scene 2 \"truck_parking\" loaded", "store Arcade_lvl0 = 1", "scene 1 \"menu\" loaded",
              "store Mode = 1"}}),
    ScriptTestName);

TEST(MenuWalks, TheShippedScenesPassTheSceneCheck) {
  Outcome run = RunTruckgame({"--check-scenes"});
  EXPECT_EQ(run.status, 0) << run.err << run.out;
}

}  // namespace
