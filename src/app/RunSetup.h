#pragma once
// Parts of the game that need a say in how a run is set up, in every runtime,
// register a RunSetup from a static initialiser, as play-script commands do
// (script/Registry.h): the sandbox ad networks (SandboxAds.cpp) read
// --fill-a, --fill-b, --ad-latency and --seed, put themselves in place of the
// null networks, and tick with the device's clock.
//
//   static const bool registered = app::AddRunSetup({"sandbox ads",
//       [](const app::Options& o, engine::Services& s) { s.networkA = ...; },
//       [](const app::Options& o, engine::World& w) { w.AddDeviceTicker(...); }});
//
// Setups run in the order of their names, so a run never depends on the order
// in which static initialisers happened to run.

#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace engine {
class World;
struct Services;
}  // namespace engine

namespace app {

struct RunSetup {
  std::string name;
  // Before the world is made: adjust or replace services (not the clock, the
  // network or the URL opener, which the runtime itself drives).
  std::function<void(const Options&, engine::Services&)> services;
  // Once the world exists, before scene 0 is loaded.
  std::function<void(const Options&, engine::World&)> world;
};

bool AddRunSetup(RunSetup setup);
// Every registered setup, in name order.
std::vector<const RunSetup*> RunSetups();

// Runs every setup's part on the services (the services factory does, as it
// makes them), and on the world once it exists.
void SetUpServices(const Options& options, engine::Services& services);
void SetUpWorld(const Options& options, engine::World& world);

}  // namespace app
