// The sandbox ad networks in every run of the game, headless or in the
// window: --fill-a, --fill-b, --ad-latency and --seed decide every load, so
// the same script and seed give the same transcript.

#include "app/GameServices.h"
#include "app/RunSetup.h"
#include "platform/ads/Sandbox.h"

namespace app {

namespace {

const bool kSandboxAdsRegistered = AddRunSetup({
    "sandbox ads",
    nullptr,
    [](const Options& options, engine::World& world) {
      engine::ads::SandboxConfig config;
      config.fillA = options.fillA;
      config.fillB = options.fillB;
      config.latency = options.adLatency;
      config.seed = RunSeed(options, kUnseededScriptSeed);
      engine::ads::InstallSandboxNetworks(config, world);
    },
});

}  // namespace

}  // namespace app
