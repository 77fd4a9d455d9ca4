// Both village modes played headless by truckgame on the shipped scenes, from
// the menu's village level list to delivery and back. Each script checks its
// own steps; the test adds the order of scene loads and store writes in the
// transcript.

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

class VillagePlays : public ::testing::TestWithParam<Play> {};

TEST_P(VillagePlays, ReachDeliveryAndBackToTheMenu) {
  ScratchDir data;
  std::string script = std::string(TRUCK_TEST_DIR) + "/village/scripts/" + GetParam().script;
  // Ads that fill would hold the game in the background until a script closes
  // them; these plays are about the village, so the sandbox networks never fill.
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
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, VillagePlays,
    ::testing::Values(Play{"village_cargo.play",
                           {"store Mode = 1", "store CurrentLvlBus = 0", "scene 5 \"village\" loaded",
                            "store UnlockBus = 1", "store Cash = 2500", "scene 1 \"menu\" loaded",
                            "scene 5 \"village\" loaded", "store Start = 1", "scene 1 \"menu\" loaded"}},
                      Play{"village_animals.play",
                           {"store Mode = 2", "store Bus = 2", "store CurrentLvlAnim = 0",
                            "scene 5 \"village\" loaded", "store UnlockAnim = 1", "store Cash = 2500",
                            "scene 1 \"menu\" loaded", "store CurrentLvlAnim = 1", "scene 5 \"village\" loaded",
                            "store UnlockAnim = 2", "store Cash = 5000", "scene 5 \"village\" loaded",
                            "store Start = 1", "scene 1 \"menu\" loaded"}}),
    [](const auto& info) {
      std::string name = info.param.script;
      return name.substr(0, name.find('.'));
    });

}  // namespace
