/*
 * Settles the folder of the progress store and opens the store there.
 */
#include "app/GameStore.h"

#include <cstdlib>

#include "platform/store/DataDir.h"
#include "platform/store/OpenProgressStore.h"

namespace app {

std::unique_ptr<engine::ProgressStore> OpenGameStore(const std::optional<std::filesystem::path>& dataDir,
                                                     engine::DebugLog* log) {
  // The environment is read only when dataDir holds no value; a given path is used as it stands.
  std::filesystem::path folder =
      dataDir ? *dataDir : engine::DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  return engine::OpenProgressStore(folder, log).store;
}

}  // namespace app
