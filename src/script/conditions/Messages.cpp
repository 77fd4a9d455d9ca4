// What the game told the player or the developer:
//   log "LINE"     a debug line equal to LINE was written
//   toast "TEXT"   a toast with that text was shown

#include "platform/engine/World.h"
#include "script/Registry.h"

namespace script {

namespace {

engine::Expected<Condition::Test> ParseLogLine(const Tokens& args) {
  return Condition::Test([line = args[0].text](ScriptRun& run) -> Verdict {
    bool written = run.world().log().Contains(line);
    return Judge(written, (written ? "a debug line " : "no debug line ") + Echo(line) + " was written");
  });
}

engine::Expected<Condition::Test> ParseToastShown(const Tokens& args) {
  return Condition::Test([text = args[0].text](ScriptRun& run) -> Verdict {
    bool shown = run.world().toasts().Contains(text);
    return Judge(shown, (shown ? "a toast " : "no toast ") + Echo(text) + " was shown");
  });
}

const bool kMessageConditionsRegistered = [] {
  RegisterCondition({"log", "log \"LINE\"", 1, 1, ParseLogLine});
  RegisterCondition({"toast", "toast \"TEXT\"", 1, 1, ParseToastShown});
  return true;
}();

}  // namespace

}  // namespace script
