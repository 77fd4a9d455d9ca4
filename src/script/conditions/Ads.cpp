// ad showing | ad none: a full-screen ad is / is not on screen.

#include "platform/ads/Sandbox.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

engine::Expected<Condition::Test> ParseAdOnScreen(const Tokens& args) {
  auto which = ReadChoice(args[0], {"showing", "none"});
  if (!which) return engine::Unexpected(which.error());
  std::string text = "ad " + args[0].text;
  return Condition::Test([wanted = *which == 0, text](ScriptRun& run) -> Verdict {
    engine::ads::SandboxScreen* screen = engine::ads::FindSandboxScreen(run.world());
    bool showing = screen && screen->showing();
    bool holds = showing == wanted;
    return Judge(holds, text + (holds ? " holds" : " does not hold"));
  });
}

const bool kAdOnScreenRegistered = RegisterCondition({"ad", "ad showing|none", 1, 1, ParseAdOnScreen});

}  // namespace

}  // namespace script
