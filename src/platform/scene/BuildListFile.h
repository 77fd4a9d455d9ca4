#pragma once
// The build list read from its file (scenes/build.json): the scene manager
// only holds the list, the scene floor reads it, with the scenes' own JSON
// reader and its limits.

#include <filesystem>

#include "platform/core/Expected.h"
#include "platform/engine/SceneManager.h"

namespace engine {

// Reads `dir`/build.json, or says why it cannot (an empty list is not an
// error here: the runtimes refuse it themselves).
Expected<BuildList> ReadBuildList(const std::filesystem::path& dir);

}  // namespace engine
