/*
 * Looks keys up through a chain of scopes and copies JSON with the values found put in. Fill
 * recurses through objects and arrays and changes only string values, not member names. A value
 * that is put in is not itself filled again.
 */
#include "platform/scene/ParamScope.h"

namespace engine {

using nlohmann::json;

const json* ParamScope::Find(std::string_view key) const {
  // The handed-down scope is asked first: with N as 4 there and 1 here, the answer is 4. A JSON
  // null counts as a value and also wins.
  if (over_)
    if (const json* value = over_->Find(key)) return value;
  if (!values_) return nullptr;
  const auto& members = values_->get_ref<const json::object_t&>();
  auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

std::optional<std::string_view> ParamScope::WholeKey(std::string_view text) {
  // "${KEY}" has 6 characters, so 3 are taken from position 2. The second search turns away
  // "${A}${B}", which is longer text.
  if (text.size() > 3 && text.starts_with("${") && text.ends_with("}") && text.find("${", 2) == std::string_view::npos)
    return text.substr(2, text.size() - 3);
  return std::nullopt;
}

size_t ParamScope::TextSize(const json& value) {
  return value.is_string() ? value.get_ref<const std::string&>().size() : value.dump().size();
}

json ParamScope::Fill(const json& value) const {
  switch (value.type()) {
    case json::value_t::object: {
      json out = json::object();
      auto& members = out.get_ref<json::object_t&>();
      // The source's members come in key order, so the end is the right hint for each insertion.
      for (auto& [key, item] : value.get_ref<const json::object_t&>()) members.emplace_hint(members.end(), key, Fill(item));
      return out;
    }
    case json::value_t::array: {
      json out = json::array();
      auto& items = out.get_ref<json::array_t&>();
      items.reserve(value.size());
      for (const json& item : value.get_ref<const json::array_t&>()) items.push_back(Fill(item));
      return out;
    }
    case json::value_t::string: {
      const std::string& text = value.get_ref<const std::string&>();
      if (!HasPlaceholder(text)) return value;
      if (auto key = WholeKey(text)) {
        const json* given = Find(*key);
        return given ? *given : value;
      }
      return FillText(text);
    }
    default: return value;
  }
}

std::string ParamScope::FillText(std::string_view text) const {
  std::string out;
  size_t at = 0;
  ForEachKey(text, [&](std::string_view key) {
    size_t open = text.find("${", at);
    out.append(text, at, open - at);
    if (const json* given = Find(key)) out += given->is_string() ? given->get_ref<const std::string&>() : given->dump();
    // The 3 counts "${" and "}". With N as 4, "Lv${N}!" opens at 2, continues at 6 and gives
    // "Lv4!".
    at = open + key.size() + 3;
  });
  out.append(text, at);
  return out;
}

}  // namespace engine
