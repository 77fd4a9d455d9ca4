#pragma once
// Checks every scene of a build list: what `truckgame --check-scenes` reports.
// It loads scenes in scratch worlds of its own, so it lives with the command
// line that offers it, not in the engine.

#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"

namespace app {

// Loads every scene of the build list in a scratch world of its own; the
// errors of all, scene by scene.
std::vector<std::string> CheckScenes(const engine::BuildList& buildList);

}  // namespace app
