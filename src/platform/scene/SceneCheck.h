#pragma once
// Checks every scene of a build list: what `truckgame --check-scenes` reports.

#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"

namespace engine {

// Loads every scene of the build list in a scratch world of its own; the
// errors of all, scene by scene.
std::vector<std::string> CheckScenes(const BuildList& buildList);

}  // namespace engine
