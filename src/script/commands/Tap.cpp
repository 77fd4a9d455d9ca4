// tap METHOD [ARG]: click the one active, interactable button bound to METHOD
// (ButtonTap.h). A method that no component class has stops the script
// before it runs.

#include <optional>
#include <string>

#include "platform/core/ComponentInfo.h"
#include "script/ButtonTap.h"
#include "script/Registry.h"

namespace script {

namespace {

// Whether some script class has the method ("Method" or "Class.Method").
bool MethodExists(const std::string& method) {
  auto& registry = engine::ComponentRegistry::Instance();
  size_t dot = method.find('.');
  if (dot != std::string::npos) {
    const engine::ComponentInfo* info = registry.Find(method.substr(0, dot));
    return info && info->FindMethod(method.substr(dot + 1));
  }
  for (const std::string& name : registry.Names())
    if (registry.Find(name)->FindMethod(method)) return true;
  return false;
}

engine::Expected<Action> ParseTap(const Tokens& args) {
  std::string method = args[0].text;
  if (!MethodExists(method)) return engine::Unexpected("no component class has a method " + Echo(method));
  std::optional<std::string> arg;
  if (args.size() > 1) arg = args[1].text;
  return Action([method, arg](ScriptRun& run) { return TapButton(run, method, arg); });
}

const bool kTapRegistered = RegisterCommand({"tap", "tap METHOD [ARG]", 1, 2, ParseTap});

}  // namespace

}  // namespace script
