// What happens to the device around the game:
//   background / foreground   the application leaves for the background / comes back
//   network on|off            network reachability

#include "platform/engine/World.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

engine::Expected<Action> Paused(bool paused) {
  return Action([paused](ScriptRun& run) -> Outcome {
    run.world().SetApplicationPaused(paused);
    return Check::Passed();
  });
}

engine::Expected<Action> ParseNetwork(const Tokens& args) {
  auto which = ReadChoice(args[0], {"on", "off"});
  if (!which) return engine::Unexpected(which.error());
  return Action([on = *which == 0](ScriptRun& run) -> Outcome {
    run.SetNetworkReachable(on);
    return Check::Passed();
  });
}

const bool kDeviceRegistered = [] {
  RegisterCommand({"background", "background", 0, 0, [](const Tokens&) { return Paused(true); }});
  RegisterCommand({"foreground", "foreground", 0, 0, [](const Tokens&) { return Paused(false); }});
  RegisterCommand({"network", "network on|off", 1, 1, ParseNetwork});
  return true;
}();

}  // namespace

}  // namespace script
