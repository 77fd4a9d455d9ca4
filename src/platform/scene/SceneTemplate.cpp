/*
 * Measures a template once, at construction, so that each use costs little. Survey walks the
 * values, sums the bytes that do not depend on parameters into fixedBytes_, and records the
 * strings and containers that hold placeholders. BytesWith then adds only what a scope's values
 * bring. Containers are recorded by address, so HoldsPlaceholder finds one only when given the
 * very node inside object_, not an equal copy.
 */
#include "platform/scene/SceneTemplate.h"

#include "platform/scene/ParamScope.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr std::string_view kDefaultsKey = "params";

// What `value` adds to a scene, written out as JSON: a list or object's
// brackets and separators, a string's quotes, a plain value as 8.
size_t WrittenSize(const json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>().size() + 2;
  // {"a":[1]} comes to 18: 2 for the braces, 1 + 4 for the key with its quotes, colon and comma, 2
  // for the brackets, 1 for the item's separator and 8 for the number. Survey counts by the same
  // figures, and the two must stay in step.
  size_t size = value.is_structured() ? 2 : 8;
  if (value.is_object())
    for (auto& [key, item] : value.get_ref<const json::object_t&>()) size += key.size() + 4 + WrittenSize(item);
  else if (value.is_array())
    for (const json& item : value.get_ref<const json::array_t&>()) size += 1 + WrittenSize(item);
  return size;
}

}  // namespace

// `object` must be a JSON object, as get_ref throws on any other kind; SceneFolder::Parse checks
// this first.
SceneTemplate::SceneTemplate(std::string displayName, json object)
    : displayName_(std::move(displayName)), object_(std::move(object)) {
  fixedBytes_ = 2;
  for (auto& [key, value] : object_.get_ref<const json::object_t&>()) {
    if (key == kDefaultsKey) {
      // Only the top-level key is left out. A "params" deeper down, such as a child's, is surveyed
      // like any other value.
      defaults_ = &value;
      continue;
    }
    fixedBytes_ += key.size() + 4;
    Survey(value);
  }
}

// Notes what `value` holds; whether it holds a placeholder.
bool SceneTemplate::Survey(const json& value) {
  bool holds = false;
  switch (value.type()) {
    case json::value_t::object:
      fixedBytes_ += 2;
      for (auto& [key, item] : value.get_ref<const json::object_t&>()) {
        fixedBytes_ += key.size() + 4;
        // Survey must stand on the left: the other way round, || would skip the items after the
        // first holder and leave their bytes and parameters out.
        holds = Survey(item) || holds;
      }
      break;
    case json::value_t::array:
      fixedBytes_ += 2;
      for (const json& item : value.get_ref<const json::array_t&>()) {
        fixedBytes_ += 1;
        holds = Survey(item) || holds;
      }
      break;
    case json::value_t::string: {
      const std::string& text = value.get_ref<const std::string&>();
      if (!ParamScope::HasPlaceholder(text)) {
        fixedBytes_ += text.size() + 2;
        return false;
      }
      placeholderTexts_.push_back(&text);
      // Adds nothing to fixedBytes_, not even quotes, since the value replaces the whole string
      // and WrittenSize counts it in full.
      if (auto key = ParamScope::WholeKey(text)) {
        parameters_.emplace(*key);
        return true;
      }
      // "Level ${N}!" has 6 + 1 characters around its key, so 9 with the quotes.
      fixedBytes_ += ParamScope::ForEachKey(text, [&](std::string_view key) { parameters_.emplace(key); }) + 2;
      return true;
    }
    default: fixedBytes_ += 8; return false;
  }
  if (holds) holders_.insert(&value);
  return holds;
}

bool SceneTemplate::HoldsPlaceholder(const json& value) const {
  if (value.is_string()) return ParamScope::HasPlaceholder(value.get_ref<const std::string&>());
  return value.is_structured() && holders_.contains(&value);
}

size_t SceneTemplate::BytesWith(const ParamScope& scope) const {
  size_t bytes = fixedBytes_;
  for (const std::string* text : placeholderTexts_) {
    if (auto key = ParamScope::WholeKey(*text)) {
      if (const json* value = scope.Find(*key)) bytes += WrittenSize(*value);
      continue;
    }
    // The returned length is ignored because Survey has already counted it. A key used twice adds
    // its value twice, and one without a value adds nothing.
    ParamScope::ForEachKey(*text, [&](std::string_view key) {
      if (const json* value = scope.Find(key)) bytes += ParamScope::TextSize(*value);
    });
  }
  return bytes;
}

}  // namespace engine
