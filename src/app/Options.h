#pragma once
// What a run of truckgame was asked to do: the command line, parsed
// (CommandLine.h). The headless runtime and the desktop runtime both start from
// it.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace app {

// A play script without --seed plays this seed, so that its runs repeat.
inline constexpr uint64_t kUnseededScriptSeed = 1;

struct Options {
  bool headless = false;      // no window, no audio device: play the script, print the transcript
  bool checkScenes = false;   // validate every scene of the build list, then exit
  std::optional<std::filesystem::path> script;     // the play script
  std::optional<std::filesystem::path> dataDir;    // the progress store's folder; none: the player's default
  std::filesystem::path sceneDir = TRUCK_SCENE_DIR;  // the scene folder with its build.json
  std::optional<std::filesystem::path> screenshot;  // desktop: a PNG of the last frame
  // Random integers of the run (--seed); none given: the runtime chooses,
  // kUnseededScriptSeed for a play script, the clock for a person playing.
  std::optional<uint64_t> seed;
  bool offline = false;       // start without network reachability
  double fillA = 1.0;         // sandbox network A's fill chance, 0 to 1
  double fillB = 1.0;         // sandbox network B's fill chance, 0 to 1
  double adLatency = 0.5;     // seconds of device time from an ad load to its answer
  int frames = 0;             // frames to run after the script (or after start-up without one)
};

}  // namespace app
