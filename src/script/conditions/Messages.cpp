// What the game told the player or the developer:
//   log "LINE"                     a debug line equal to LINE was written
//   toast [long|short] "TEXT"      a toast with that text was shown (for as long as said)
//   count log|toast "TEXT" OP N    how often that line was written, that toast shown
//   opened "URL"                   the game opened that web page

#include <algorithm>
#include <string>

#include "platform/engine/World.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

engine::Expected<Condition::Test> ParseLogLine(const Tokens& args) {
  return Condition::Test([line = args[0].text](ScriptRun& run) -> Verdict {
    bool written = run.world().log().Contains(line);
    return Judge(written, (written ? "a debug line " : "no debug line ") + Echo(line) + " was written");
  });
}

// toast "TEXT", toast long "TEXT", toast short "TEXT".
engine::Expected<Condition::Test> ParseToastShown(const Tokens& args) {
  enum Length { Any, Long, Short };
  Length length = Any;
  if (args.size() == 2) {
    auto which = ReadChoice(args[0], {"long", "short"});
    if (!which) return engine::Unexpected(which.error());
    length = *which == 0 ? Long : Short;
  }
  return Condition::Test([text = args.back().text, length](ScriptRun& run) -> Verdict {
    engine::ToastSink::Shown shown = run.world().toasts().Count(text);
    size_t times = length == Long ? shown.long_ : length == Short ? shown.shortly : shown.total();
    const char* as = length == Long ? " as a long toast" : length == Short ? " as a short toast" : "";
    std::string state = (times ? "a toast " : "no toast ") + Echo(text) + " was shown" + as;
    if (!times && length != Any && shown.total()) state += " (only as a " + std::string(length == Long ? "short" : "long") + " one)";
    return Judge(times > 0, state);
  });
}

engine::Expected<Condition::Test> ParseCount(const Tokens& args) {
  auto which = ReadChoice(args[0], {"log", "toast"});
  if (!which) return engine::Unexpected(which.error());
  auto op = ReadCompareOp(args[2]);
  if (!op) return engine::Unexpected(op.error());
  auto n = ReadWholeNumber(args[3], "a whole number");
  if (!n) return engine::Unexpected(n.error());
  bool log = *which == 0;
  return Condition::Test([log, text = args[1].text, op = *op, n = *n](ScriptRun& run) -> Verdict {
    engine::World& world = run.world();
    long long times = static_cast<long long>(log ? world.log().Count(text) : world.toasts().Count(text).total());
    std::string what = log ? "the debug line " : "the toast ";
    return Judge(Compare(times, op, n), what + Echo(text) + (log ? " was written " : " was shown ") +
                                            std::to_string(times) + (times == 1 ? " time" : " times"));
  });
}

engine::Expected<Condition::Test> ParseOpened(const Tokens& args) {
  return Condition::Test([url = args[0].text](ScriptRun& run) -> Verdict {
    const std::vector<std::string>& pages = run.pagesOpened();
    bool opened = std::find(pages.begin(), pages.end(), url) != pages.end();
    std::string state = (opened ? "the page " : "no page ") + Echo(url) + " was opened";
    if (!opened && !pages.empty()) state += " (the last one opened: " + Echo(pages.back()) + ")";
    return Judge(opened, state);
  });
}

const bool kMessageConditionsRegistered = [] {
  RegisterCondition({"log", "log \"LINE\"", 1, 1, ParseLogLine});
  RegisterCondition({"toast", "toast [long|short] \"TEXT\"", 1, 2, ParseToastShown});
  RegisterCondition({"count", "count log|toast \"TEXT\" OP N", 4, 4, ParseCount});
  RegisterCondition({"opened", "opened \"URL\"", 1, 1, ParseOpened});
  return true;
}();

}  // namespace

}  // namespace script
