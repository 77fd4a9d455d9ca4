// Play scripts on the headless runtime with the sandbox ad networks, on small
// scenes of the ad objects (play_scenes/) and on the shipped scenes: each must
// hold to the end, and the same script and seed must give the same transcript.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "headless/HeadlessRuntime.h"
#include "support/ScratchDir.h"

namespace {

struct ScriptCase {
  const char* script;
  double fillA;
  bool shippedScenes = false;
};

std::string RunScript(const ScriptCase& c, int& status, std::string& err) {
  testsupport::ScratchDir data("truckgame-ads");
  app::Options options;
  options.headless = true;
  options.sceneDir = c.shippedScenes ? std::filesystem::path(TRUCK_SCENE_DIR)
                                     : std::filesystem::path(TRUCK_TEST_DIR) / "ads/play_scenes";
  options.script = std::filesystem::path(TRUCK_TEST_DIR) / "ads/scripts" / (std::string(c.script) + ".play");
  options.dataDir = data.path();
  options.fillA = c.fillA;
  options.seed = 5;
  std::ostringstream out, errors;
  status = headless::RunHeadless(options, out, errors);
  err = errors.str();
  return out.str();
}

class PlayScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PlayScripts, HoldToTheEndTheSameWayEachRun) {
  int status = -1;
  std::string err;
  std::string transcript = RunScript(GetParam(), status, err);
  EXPECT_EQ(status, 0) << err << "\n" << transcript;
  int again = -1;
  EXPECT_EQ(RunScript(GetParam(), again, err), transcript);
}

INSTANTIATE_TEST_SUITE_P(Ads, PlayScripts,
                         ::testing::Values(ScriptCase{"rewarded_falls_back_to_b", 0.0},
                                           ScriptCase{"offline_reaches_gameplay", 1.0},
                                           ScriptCase{"app_open_on_return", 1.0},
                                           ScriptCase{"shipped_rewarded_falls_back_to_b", 0.0, true},
                                           ScriptCase{"shipped_offline_reaches_gameplay", 1.0, true},
                                           ScriptCase{"shipped_app_open_on_return", 1.0, true},
                                           ScriptCase{"shipped_no_app_open_after_rewarded", 1.0, true}),
                         [](auto& info) { return std::string(info.param.script); });

}  // namespace
