#pragma once
// Where the progress store tells what went wrong with its file. The game never
// hears of these troubles (it goes on with whatever store it gets), so the lines
// go to the debug log, when there is one, and always to stderr, where a player
// or a bug report can see them.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DebugLog;

class StoreReporter {
 public:
  explicit StoreReporter(DebugLog* log = nullptr) : log_(log) {}

  // Writes "progress store: " + text, and returns that line.
  std::string Report(const std::string& text) const;

 private:
  DebugLog* log_;
};

// A path or key as it appears in a report line: in double quotes, with quotes,
// backslashes and control characters escaped, so a strange name cannot forge or
// break a line of the log.
std::string QuotedForReport(std::string_view text);

// The first few of `items` joined with ", ", and "..." for the rest: enough to
// recognise them, not enough to flood a line.
std::string FirstFewForReport(const std::vector<std::string>& items);

}  // namespace engine
