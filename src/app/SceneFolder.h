#pragma once
// The scene folder of a run (--scenes, else the shipped scenes): its build
// list, read and checked before anything starts, and the --check-scenes mode
// that loads every scene of it.

#include <ostream>

#include "app/Options.h"
#include "platform/core/Expected.h"
#include "platform/engine/SceneManager.h"

namespace app {

// The build list of options.sceneDir; an empty one is an error too.
engine::Expected<engine::BuildList> ReadBuildList(const Options& options);

// --check-scenes: loads every scene of the build list and lists the errors.
// 0 when there are none, 1 when there are, 2 when the build list cannot be read.
int CheckAllScenes(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
