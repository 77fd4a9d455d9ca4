// expect COND: COND must hold now (conditions: Condition.h).

#include "script/Condition.h"
#include "script/Registry.h"

namespace script {

namespace {

// Reads the condition while parsing, so a malformed one is refused before the action exists; the
// action evaluates it afresh on every run.
engine::Expected<Action> ParseExpect(const Tokens& args) {
  auto condition = ParseCondition(args, 0, args.size());
  if (!condition) return engine::Unexpected(condition.error());
  return Action([c = std::move(*condition)](ScriptRun& run) -> Outcome {
    Verdict v = c.Evaluate(run);
    // A condition that cannot be evaluated is an error (status 2), unlike one that is false
    // (status 1).
    if (!v) return engine::Unexpected(c.text() + ": " + v.error());
    if (v->holds) return Check::Passed();
    return Check::Failed("expectation failed: " + c.text() + " (" + v->state + ")");
  });
}

const bool kExpectRegistered = RegisterCommand({"expect", "expect COND", 1, kAnyNumber, ParseExpect});

}  // namespace

}  // namespace script
