#pragma once
// What the tests of this folder share: the small scenes of crash/scenes/ (a
// yard and a garage, each with a title and a button to the other) and a play
// in this process, for the cases that need no process of their own.

#include <filesystem>
#include <sstream>
#include <string>

#include "headless/HeadlessRuntime.h"
#include "headless/Truckgame.h"

namespace crash_tests {

namespace fs = std::filesystem;

inline const fs::path kScenes = fs::path(TRUCK_TEST_DIR) / "crash" / "scenes";

struct Played {
  int status;
  std::string out;
  std::string err;
  std::string file;  // the script's name, as messages give it
};

// Plays `bytes` as the script "hostile.play" with a data folder of its own.
inline Played PlayInProcess(const std::string& bytes) {
  testsupport::ScratchDir dir;
  app::Options options;
  options.headless = true;
  options.sceneDir = kScenes;
  options.script = dir.File("hostile.play", bytes);
  options.dataDir = dir.path() / "data";
  std::ostringstream out, err;
  int status = headless::RunHeadless(options, out, err);
  return {status, out.str(), err.str(), options.script->string()};
}

}  // namespace crash_tests
