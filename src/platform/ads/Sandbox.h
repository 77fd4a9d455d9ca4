#pragma once
// The sandbox ad networks: networks A and B for real use without an account.
//
// Loads complete after a latency (SandboxConfig::latency seconds of device
// time) and fill with a chance (fillA, fillB), drawn from a generator of each
// network's own, seeded from `seed`; a load asked for while the device has no
// network fails. Each network runs on a thread of its own in lockstep with the
// device time that the runtime gives through World::TickDevice, and posts its
// callbacks onto the main-thread queue, so the game hears them at the start of
// a frame (frame step 2) and a headless run gives the same transcript every time.
//
// A full-screen ad that is shown sends the game to the background
// (OnApplicationPause(true), no frames) once its network reports it open, until
// the player ends it through the screen (SandboxScreen::End: closed, watched to
// the end, or skipped), which brings the game back to the foreground. Requests
// and events go to the transcript as World::Trace("ad", ...).
//
// Network B initialises with any non-empty game id, then loads the placements
// of SandboxConfig::placementsB (its default placement among them), and loads
// each again after it was shown.
//
//   auto sandbox = InstallSandboxNetworks({.fillA = 0, .fillB = 1}, world);
//   ...
//   if (auto* screen = FindSandboxScreen(world); screen && screen->showing()) screen->End(AdOutcome::Watched);
//
// What the device shows of them, typed (which network, which placement, what
// kind of ad, which banners): SandboxScreen.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/adnetworks/NetworkA.h"
#include "platform/adnetworks/NetworkB.h"
#include "platform/ads/SandboxScreen.h"

namespace engine {
class World;
}

namespace engine::ads {

struct SandboxConfig {
  double fillA = 1.0;    // chance that a network A load fills, 0 to 1
  double fillB = 1.0;    // the same for network B's placements
  double latency = 0.5;  // seconds of device time from a request to its answer
  uint64_t seed = 1;
  // Network B's placement that IsReady() without a name asks about.
  std::string defaultPlacementB = "video";
  // Placements network B loads as soon as it has initialised (and again after
  // each show).
  std::vector<std::string> placementsB = {"video", "Interstitial_Android", "Rewarded_Android"};
  // Network B's placements that pay: closing one before its end skips it.
  std::vector<std::string> rewardedPlacementsB = {"Rewarded_Android", "rewardedVideo"};
  bool supportedB = true;  // network B supports the running platform
};

// The two sandbox networks and their shared screen.
struct SandboxNetworks {
  std::unique_ptr<NetworkA> networkA;
  std::unique_ptr<NetworkB> networkB;
  std::shared_ptr<SandboxScreen> screen;
};

// Builds the networks for `world` and registers their device tickers with it.
// The world must outlive them.
SandboxNetworks CreateSandboxNetworks(const SandboxConfig& config, World& world);
// Builds them and puts them into world.services() in place of the current
// networks; returns the screen.
std::shared_ptr<SandboxScreen> InstallSandboxNetworks(const SandboxConfig& config, World& world);
// The screen of the sandbox networks that `world` uses, or nullptr when its
// network A is not a sandbox one.
SandboxScreen* FindSandboxScreen(World& world);

}  // namespace engine::ads
