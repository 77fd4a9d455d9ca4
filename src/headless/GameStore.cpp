#include "headless/GameStore.h"

#include "platform/store/MemoryStore.h"

namespace headless {

// Until the store on disk is part of the build, progress lives for one run only.
std::unique_ptr<engine::ProgressStore> OpenGameStore(const std::optional<std::filesystem::path>& dataDir,
                                                     engine::DebugLog* log) {
  (void)dataDir;
  (void)log;
  return std::make_unique<engine::MemoryStore>();
}

}  // namespace headless
