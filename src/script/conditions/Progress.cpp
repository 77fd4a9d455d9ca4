// What the player has earned:
//   key KEY OP N            a progress key compared with a whole number
//   flag Class.member OP V  a session flag; V a whole number, true or false

#include <string>

#include "platform/engine/World.h"
#include "progress/SessionFlags.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

engine::Expected<Condition::Test> ParseKey(const Tokens& args) {
  auto op = ReadCompareOp(args[1]);
  if (!op) return engine::Unexpected(op.error());
  auto n = ReadWholeNumber(args[2], "a whole number");
  if (!n) return engine::Unexpected(n.error());
  return Condition::Test([key = args[0].text, op = *op, n = *n](ScriptRun& run) -> Verdict {
    long long value = run.world().store().GetInt(key);
    return Judge(Compare(value, op, n), key + " is " + std::to_string(value));
  });
}

engine::Expected<Condition::Test> ParseFlag(const Tokens& args) {
  const game::SessionFlag* flag = game::FindSessionFlag(args[0].text);
  if (!flag) return engine::Unexpected("there is no session flag " + Echo(args[0].text));
  auto op = ReadCompareOp(args[1]);
  if (!op) return engine::Unexpected(op.error());
  std::optional<long long> v = args[2].Is("true") ? 1 : args[2].Is("false") ? 0 : ParseInteger(args[2].text);
  if (!v) return engine::Unexpected("expected a whole number, true or false, got " + Echo(args[2].text));
  return Condition::Test([flag, op = *op, v = *v](ScriptRun& run) -> Verdict {
    long long value = flag->read(run.world());
    return Judge(Compare(value, op, v), flag->name() + " is " + std::to_string(value));
  });
}

const bool kProgressConditionsRegistered = [] {
  RegisterCondition({"key", "key KEY OP N", 3, 3, ParseKey});
  RegisterCondition({"flag", "flag Class.member OP V", 3, 3, ParseFlag});
  return true;
}();

}  // namespace

}  // namespace script
