#pragma once
// What the desktop runtime needs from the command line.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace desktop {

struct LaunchOptions {
  std::filesystem::path sceneDir;
  std::filesystem::path dataDir;  // empty: the default folder
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;
  uint64_t seed = 0;  // 0: from the clock
  bool offline = false;
  double fillA = 1, fillB = 1, adLatency = 0.5;
};

}  // namespace desktop
