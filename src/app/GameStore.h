#pragma once
// The progress store of a run: the one kept in `dataDir` (--data-dir), or in
// the player's default data folder when none is given. Problems on opening are
// reported in `log`; the run always gets a store.

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/engine/Services.h"

namespace app {

std::unique_ptr<engine::ProgressStore> OpenGameStore(const std::optional<std::filesystem::path>& dataDir,
                                                     engine::DebugLog* log);

}  // namespace app
