/*
 * Collects setups in one name-keyed map, then runs whichever callbacks each has on the services
 * and the world.
 */
#include "app/RunSetup.h"

#include <map>

namespace app {

namespace {
// Built on first use, so registration works from static initialisers in other files, whatever
// their order.
std::map<std::string, RunSetup>& Setups() {
  static std::map<std::string, RunSetup> setups;
  return setups;
}
}  // namespace

bool AddRunSetup(RunSetup setup) {
  std::string name = setup.name;
  // A repeated name replaces the earlier setup.
  Setups()[name] = std::move(setup);
  return true;
}

std::vector<const RunSetup*> RunSetups() {
  std::vector<const RunSetup*> setups;
  for (auto& [name, setup] : Setups()) setups.push_back(&setup);
  return setups;
}

void SetUpServices(const Options& options, engine::Services& services) {
  for (const RunSetup* setup : RunSetups())
    if (setup->services) setup->services(options, services);
}

void SetUpWorld(const Options& options, engine::World& world) {
  for (const RunSetup* setup : RunSetups())
    if (setup->world) setup->world(options, world);
}

}  // namespace app
