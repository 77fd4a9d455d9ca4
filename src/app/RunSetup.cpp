#include "app/RunSetup.h"

#include <map>

namespace app {

namespace {
std::map<std::string, RunSetup>& Setups() {
  static std::map<std::string, RunSetup> setups;
  return setups;
}
}  // namespace

bool AddRunSetup(RunSetup setup) {
  std::string name = setup.name;
  Setups()[name] = std::move(setup);
  return true;
}

std::vector<const RunSetup*> RunSetups() {
  std::vector<const RunSetup*> setups;
  for (auto& [name, setup] : Setups()) setups.push_back(&setup);
  return setups;
}

}  // namespace app
