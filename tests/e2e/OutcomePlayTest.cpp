// Play scripts of what a run leaves the player with, played headless by
// truckgame on the shipped scenes: the garage's rule that a truck for sale
// cannot be chosen, the stars of a run, kept per level, and why a level was
// lost. Each script checks its own steps; the test adds what the
// transcript must show.

#include <gtest/gtest.h>

#include <string>

#include "headless/Truckgame.h"

using headless_tests::ExpectShippedPlay;
using headless_tests::ScriptTestName;
using headless_tests::ShippedPlay;

namespace {

class OutcomePlays : public ::testing::TestWithParam<ShippedPlay> {};

TEST_P(OutcomePlays, PlayToTheirEndWithTheirKeysInTheTranscript) {
  ExpectShippedPlay(std::string(TRUCK_TEST_DIR) + "/e2e/" + GetParam().script, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, OutcomePlays,
    ::testing::Values(ShippedPlay{"garage_rule.play",
                                  {"store Cash = 1200", "scene 1 \"menu\" loaded", "store Mode = 3",
                                   "store Cash = 5000", "store Cash = 0", "store Park_Bus3 = 1", "store Bus = 3"}},
                      ShippedPlay{"stars.play",
                                  {"scene 2 \"truck_parking\" loaded", "store Cash = 1000", "store Arcade_lvl0 = 1",
                                   "store Stars_Park0 = 3", "> tap Replay", "scene 2 \"truck_parking\" loaded",
                                   "store Cash = 2000", "scene 1 \"menu\" loaded"}},
                      ShippedPlay{"fail_reason.play",
                                  {"store Mode = 1", "scene 5 \"village\" loaded", "> gear reverse",
                                   "> tap Restart", "scene 5 \"village\" loaded"}}),
    ScriptTestName);

}  // namespace
