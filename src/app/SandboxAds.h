#pragma once
// The sandbox ad networks in every run of the game, headless, in the window
// and in the browser: --fill-a, --fill-b, --ad-latency and --seed decide every
// load, so the same script and seed give the same transcript. Each runtime
// calls this once the world exists, before scene 0 is loaded; the networks
// then tick with the device's clock (also while the game is in the background).

#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

void InstallSandboxAds(const Options& options, engine::World& world);

}  // namespace app
