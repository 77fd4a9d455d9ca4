#include "script/PlayScript.h"

namespace script {

namespace {

// Some editors start a UTF-8 file with a byte-order mark; it is no part of the
// first command (which would read as "\xef\xbb\xbfset", an unknown command
// that looks like "set").
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

}  // namespace

engine::Expected<PlayScript> ParsePlayScript(std::string_view text, const std::string& file) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  PlayScript script{file, {}};
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;

    auto fail = [&](const std::string& why) -> engine::Expected<PlayScript> {
      return engine::Unexpected(file + ":" + std::to_string(lineNumber) + ": " + why);
    };
    auto tokens = TokenizeLine(line);
    if (!tokens) return fail(tokens.error());
    if (tokens->empty()) continue;
    auto action = ParseCommand(*tokens);
    if (!action) return fail(action.error());
    script.steps.push_back({lineNumber, WrittenForm(*tokens), std::move(*action)});
  }
  return script;
}

}  // namespace script
