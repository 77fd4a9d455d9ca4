#pragma once
// Under the engine: the store and every floor above it write to the debug log.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RecentHistory.h"

namespace engine {

// The debug log. Lines go to the listeners (console, transcript) as they are
// written; the log keeps the recent ones (RecentHistory.h) and how often each
// text was written, which is what tests and play scripts ask: a long session
// does not keep every line it ever wrote.
class DebugLog {
 public:
  static constexpr size_t kRecentLines = 1000;
  using Listener = std::function<void(const std::string& line)>;
  void Write(std::string line);
  // The recent lines, oldest first (every line of a short run).
  const std::vector<std::string>& lines() const { return lines_.recent(); }
  // How many lines were written in all, and which since that count was `mark`.
  size_t written() const { return lines_.total(); }
  std::vector<std::string> LinesSince(size_t mark) const { return lines_.Since(mark); }
  // Whether, and how often, a line equal to `line` was written.
  bool Contains(std::string_view line) const { return Count(line) > 0; }
  size_t Count(std::string_view line) const;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  RecentHistory<std::string> lines_{kRecentLines};
  std::map<std::string, size_t, std::less<>> counts_;
  std::vector<Listener> listeners_;
};

}  // namespace engine
