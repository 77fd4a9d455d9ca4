#pragma once
// The values that fill a template's "${KEY}" placeholders, and how they fill
// them. A use of a template gives values ("params") over the template's own
// defaults; a template that starts from another template hands its values on,
// over that one's defaults. A scope is one such level: its own values, under
// the scope it was handed, whose values win.
//
// A string that is exactly "${KEY}" takes the value itself, of any kind; in a
// longer string each "${KEY}" becomes the value's text (a string as it is,
// anything else as JSON).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class ParamScope {
 public:
  // `values`: an object of values, or null for none.
  ParamScope(const ParamScope* over, const nlohmann::json* values) : over_(over), values_(values) {}

  // The value of `key`, or nullptr.
  const nlohmann::json* Find(std::string_view key) const;
  // `value` with every placeholder this scope has a value for filled in.
  nlohmann::json Fill(const nlohmann::json& value) const;

  static bool HasPlaceholder(std::string_view text) { return text.find("${") != std::string_view::npos; }
  // "${KEY}" → KEY, for a string that is one placeholder and nothing else.
  static std::optional<std::string_view> WholeKey(std::string_view text);
  // Calls `key` with each placeholder's key in a longer text, in order;
  // returns how long the text around them is.
  template <class KeyUse>
  static size_t ForEachKey(std::string_view text, KeyUse&& key);
  // How long a value's text is in a longer string.
  static size_t TextSize(const nlohmann::json& value);

 private:
  std::string FillText(std::string_view text) const;

  const ParamScope* over_;
  const nlohmann::json* values_;
};

template <class KeyUse>
size_t ParamScope::ForEachKey(std::string_view text, KeyUse&& key) {
  size_t around = 0;
  size_t at = 0;
  for (;;) {
    size_t open = text.find("${", at);
    if (open == std::string_view::npos) break;
    size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;  // the rest is text
    around += open - at;
    key(text.substr(open + 2, close - open - 2));
    at = close + 1;
  }
  return around + text.size() - at;
}

}  // namespace engine
