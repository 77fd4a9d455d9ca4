/*
 * Puts together the services a run's world is made from: the device parts come from the caller,
 * the rest is settled here from the options and the seed.
 */
#include "app/GameServices.h"

#include <cstdlib>

#include "platform/engine/SeededRandom.h"
#include "platform/store/DataDir.h"
#include "platform/store/OpenProgressStore.h"

namespace app {

std::filesystem::path DataFolder(const Options& options) {
  // With no --data-dir an empty string goes in, and either environment value is null when its
  // variable is unset.
  return engine::ChooseDataDir(options.dataDir ? options.dataDir->string() : std::string(),
                               std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

uint64_t RunSeed(const Options& options, uint64_t unseeded) { return options.seed.value_or(unseeded); }

engine::Services MakeGameServices(const Options& options, DeviceParts device, uint64_t seed) {
  engine::Services s;
  s.store =
      engine::OpenProgressStore(DataFolder(options), s.log.get(), engine::StoreSettings{{}, device.storeSaving}).store;
  s.clock = std::move(device.clock);
  s.random = std::make_unique<engine::SeededRandom>(seed);
  s.network = std::move(device.network);
  s.urls = std::move(device.urls);
  s.platform = engine::RuntimePlatform::Android;
  return s;
}

}  // namespace app
