#include "platform/core/DebugLog.h"

namespace engine {

void DebugLog::Write(std::string line) {
  lines_.Add(line);
  ++counts_[line];
  // The line as written, not the kept copy: a listener may write lines of its own.
  for (auto& listener : listeners_) listener(line);
}

size_t DebugLog::Count(std::string_view line) const {
  auto it = counts_.find(line);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace engine
