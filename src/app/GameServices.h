#pragma once
// The one services factory of the game's runtimes (headless, window, web):
// the parts every run shares are decided here, once:
//
// - the data folder: --data-dir, else $XDG_DATA_HOME/truckgame, else
//   ~/.local/share/truckgame (platform/store/DataDir.h);
// - the progress store opened in it (platform/store/OpenProgressStore.h),
//   whose report goes to the run's debug log;
// - random integers from the run's seed: --seed when given (0 included), else
//   what the runtime chooses;
// - Android as the platform: the game is a phone game and every runtime
//   stands in for the phone (toasts, for one, reach the screen only there).
//
// What differs between runtimes is the device they drive: its clock, its
// network, how it opens web pages, and whether the store saves on a thread
// of its own (the window, where no frame may wait for the disk) or in the
// write (headless play, where nothing waits).

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/Options.h"
#include "platform/engine/Services.h"
#include "platform/store/StoreSettings.h"

namespace app {

struct DeviceParts {
  std::unique_ptr<engine::Clock> clock;
  std::unique_ptr<engine::NetworkReachability> network;
  std::unique_ptr<engine::UrlOpener> urls;
  engine::StoreSaving storeSaving = engine::StoreSaving::InTheWrite;
};

// The run's data folder; empty when no place is known (no --data-dir and no
// usable environment): the store then lives in memory.
std::filesystem::path DataFolder(const Options& options);

// --seed when it was given, else `unseeded`.
uint64_t RunSeed(const Options& options, uint64_t unseeded);

engine::Services MakeGameServices(const Options& options, DeviceParts device, uint64_t seed);

}  // namespace app
