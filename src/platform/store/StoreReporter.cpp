/*
 * Puts together the store's report lines: text goes out as given, so callers pass names and lists
 * through the two helpers first.
 */
#include "platform/store/StoreReporter.h"

#include <cstdio>

#include "platform/core/DebugLog.h"

namespace engine {

std::string StoreReporter::Report(const std::string& text) const {
  std::string line = "progress store: " + text;
  std::fprintf(stderr, "%s\n", line.c_str());
  if (log_) log_->Write(line);
  return line;
}

std::string FirstFewForReport(const std::vector<std::string>& items) {
  constexpr size_t kShown = 5;
  std::string shown;
  for (size_t i = 0; i < items.size() && i < kShown; ++i) shown += (i ? ", " : "") + items[i];
  // Five items are shown in full; a sixth turns into the dots.
  if (items.size() > kShown) shown += ", ...";
  return shown;
}

std::string QuotedForReport(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // Where char is signed, UTF-8 bytes are negative and would pass for control characters below
    // 0x20.
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (u < 0x20 || u == 0x7f) {
      // A newline becomes \x0a, five bytes with the terminator.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", u);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace engine
