// Both village modes played headless by truckgame on the shipped scenes, from
// the menu's village level list to delivery and back. Each script checks its
// own steps; the test adds the order of scene loads and store writes in the
// transcript.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/Truckgame.h"

using headless_tests::ExpectShippedPlay;
using headless_tests::ScriptTestName;
using headless_tests::ShippedPlay;

namespace {

class VillagePlays : public ::testing::TestWithParam<ShippedPlay> {};

TEST_P(VillagePlays, ReachDeliveryAndBackToTheMenu) {
  ExpectShippedPlay(std::string(TRUCK_TEST_DIR) + "/village/scripts/" + GetParam().script, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, VillagePlays,
    ::testing::Values(ShippedPlay{"village_cargo.play",
                           {"store Mode = 1", "store CurrentLvlBus = 0", "scene 5 \"village\" loaded",
                            "store UnlockBus = 1", "store Cash = 2500", "scene 1 \"menu\" loaded",
                            "scene 5 \"village\" loaded", "store Start = 1", "scene 1 \"menu\" loaded"}},
                      ShippedPlay{"village_animals.play",
                           {"store Mode = 2", "store Bus = 2", "store CurrentLvlAnim = 0",
                            "scene 5 \"village\" loaded", "store UnlockAnim = 1", "store Cash = 2500",
                            "scene 1 \"menu\" loaded", "store CurrentLvlAnim = 1", "scene 5 \"village\" loaded",
                            "store UnlockAnim = 2", "store Cash = 5000", "scene 5 \"village\" loaded",
                            "store Start = 1", "scene 1 \"menu\" loaded"}}),
    ScriptTestName);

}  // namespace
