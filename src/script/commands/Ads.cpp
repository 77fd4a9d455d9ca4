// ad close | ad watch | ad skip: ends the full-screen ad on screen as the
// player does: closes it, watches a rewarded ad to the end, leaves it early.

#include "platform/ads/Sandbox.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

engine::Expected<Action> ParseAdEnd(const Tokens& args) {
  static constexpr engine::ads::AdOutcome kOutcomes[] = {engine::ads::AdOutcome::Closed, engine::ads::AdOutcome::Watched,
                                                         engine::ads::AdOutcome::Skipped};
  auto which = ReadChoice(args[0], {"close", "watch", "skip"});
  if (!which) return engine::Unexpected(which.error());
  return Action([outcome = kOutcomes[*which]](ScriptRun& run) -> Outcome {
    engine::ads::SandboxScreen* screen = engine::ads::FindSandboxScreen(run.world());
    if (!screen) return engine::Unexpected("the game runs without the sandbox ad networks");
    if (!screen->showing()) return Check::Failed("no full-screen ad is on screen");
    screen->End(outcome);
    return Check::Passed();
  });
}

const bool kAdEndRegistered = RegisterCommand({"ad", "ad close|watch|skip", 1, 1, ParseAdEnd});

}  // namespace

}  // namespace script
