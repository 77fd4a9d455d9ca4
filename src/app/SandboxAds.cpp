/*
 * Copies the run's ad options into a sandbox configuration and installs the networks in the given
 * world.
 */
#include "app/SandboxAds.h"

#include "app/GameServices.h"
#include "platform/ads/Sandbox.h"

namespace app {

void InstallSandboxAds(const Options& options, engine::World& world) {
  engine::ads::SandboxConfig config;
  config.fillA = options.fillA;
  config.fillB = options.fillB;
  config.latency = options.adLatency;
  // With no seed in the options this gives 1.
  config.seed = RunSeed(options, kUnseededScriptSeed);
  engine::ads::InstallSandboxNetworks(config, world);
}

}  // namespace app
