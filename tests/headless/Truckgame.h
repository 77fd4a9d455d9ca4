#pragma once
// What the tests that start truckgame share (the process runner and scratch
// folders live in tests/support), with this folder's small scenes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"
#include "support/Truckgame.h"

namespace headless_tests {

namespace fs = std::filesystem;
using testsupport::Outcome;
using testsupport::ReadFile;
using testsupport::RunTruckgame;
using testsupport::ScratchDir;
using testsupport::SplitLines;
using testsupport::WriteFile;

inline const fs::path kTestDir = fs::path(TRUCK_TEST_DIR) / "headless";
inline const std::string kScenes = (kTestDir / "scenes").string();

// Plays `script` headless on the small scenes with `dataDir` as the store's folder.
inline Outcome Play(const fs::path& script, const fs::path& dataDir, std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"--headless", "--scenes", kScenes, "--data-dir", dataDir.string(), "--script",
                                script.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunTruckgame(args);
}

// Plays the text of a script, written to a file named `name` of a scratch folder.
inline Outcome PlayText(const std::string& text, const std::string& name = "play.txt",
                    std::vector<std::string> extra = {}) {
  ScratchDir dir;
  return Play(dir.File(name, text), dir.path() / "data", std::move(extra));
}

// The transcript lines without their "[frame N t=S] " stamps.
inline std::vector<std::string> Events(const Outcome& run) {
  std::vector<std::string> events;
  for (const std::string& line : run.lines) {
    size_t close = line.find("] ");
    events.push_back(close == std::string::npos ? line : line.substr(close + 2));
  }
  return events;
}

}  // namespace headless_tests

namespace headless_tests {

// A play script of the shipped game and the transcript lines (without their
// stamps) it must show, in this order among all of them.
struct ShippedPlay {
  const char* script;
  std::vector<std::string> events;
  friend void PrintTo(const ShippedPlay& p, std::ostream* os) { *os << p.script; }
};

// Plays `script` headless on the shipped scenes with a fresh data folder and
// checks that it ran to its end, quietly, showing `events` in order. The sandbox
// ads never fill: a filled interstitial would hold the game in the background
// until the script closed it, and these plays are about the game.
inline void ExpectShippedPlay(const fs::path& script, const std::vector<std::string>& events) {
  ScratchDir data;
  Outcome run = RunTruckgame({"--headless", "--script", script.string(), "--data-dir", data.path().string(),
                              "--fill-a", "0", "--fill-b", "0"});
  ASSERT_EQ(run.status, 0) << run.err << "\n" << run.out;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> shown = Events(run);
  auto at = shown.begin();
  for (const std::string& expected : events) {
    at = std::find(at, shown.end(), expected);
    ASSERT_NE(at, shown.end()) << "missing, or out of order: " << expected << "\n" << run.out;
  }
  EXPECT_EQ(shown.back(), "end");
}

// "menu_parking.play" -> "menu_parking", for test names.
inline std::string ScriptTestName(const ::testing::TestParamInfo<ShippedPlay>& info) {
  std::string name = info.param.script;
  return name.substr(0, name.find('.'));
}

}  // namespace headless_tests
