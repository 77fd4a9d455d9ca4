/*
 * Builds both sandbox networks around one shared screen and ties their timelines to the world's
 * device time. The caller either receives the networks or has them installed as the world's
 * services.
 */
#include "platform/ads/Sandbox.h"

#include "platform/ads/SandboxNetworkA.h"
#include "platform/ads/SandboxNetworkB.h"
#include "platform/engine/World.h"

namespace engine::ads {

namespace {
void Tick(World& world, std::weak_ptr<DeviceTimeline> timeline) {
  world.AddDeviceTicker([timeline](double seconds) {
    // Holding the timeline weakly keeps the world's ticker from prolonging its life; once it is
    // gone, the tick does nothing.
    if (auto t = timeline.lock()) t->Advance(seconds);
  });
}
}  // namespace

SandboxNetworks CreateSandboxNetworks(const SandboxConfig& config, World& world) {
  SandboxNetworks networks;
  networks.screen = std::make_shared<SandboxScreen>(world);
  auto a = std::make_unique<SandboxNetworkA>(config, world, networks.screen);
  auto b = std::make_unique<SandboxNetworkB>(config, world, networks.screen);
  // Network A's thread catches up first, then B's: the same order every tick.
  Tick(world, a->timeline());
  Tick(world, b->timeline());
  // Moved only after the tickers are set up, since a and b are null from here on.
  networks.networkA = std::move(a);
  networks.networkB = std::move(b);
  return networks;
}

std::shared_ptr<SandboxScreen> InstallSandboxNetworks(const SandboxConfig& config, World& world) {
  SandboxNetworks networks = CreateSandboxNetworks(config, world);
  world.services().networkA = std::move(networks.networkA);
  world.services().networkB = std::move(networks.networkB);
  return networks.screen;
}

SandboxScreen* FindSandboxScreen(World& world) {
  // The cast gives null when network A is absent or of another kind, and so does the function.
  auto* a = dynamic_cast<SandboxNetworkA*>(world.services().networkA.get());
  return a ? &a->screen() : nullptr;
}

}  // namespace engine::ads
