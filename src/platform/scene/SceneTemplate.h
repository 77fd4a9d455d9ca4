#pragma once
// A template of a scene folder ("templates/pause_panel.json": one object,
// with its default "params"), parsed once and kept, with what every use needs
// to know of it worked out beforehand: which parameters it asks for, which of
// its values hold placeholders, and how much a use adds to a scene. A use
// reads the template where it is and fills in only the values that hold
// placeholders (ParamScope), so the many uses of a template (a road, a cone,
// a level button) share it instead of copying it.

#include <cstddef>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ParamScope;

class SceneTemplate {
 public:
  SceneTemplate(std::string displayName, nlohmann::json object);
  // It points into its own object.
  SceneTemplate(const SceneTemplate&) = delete;
  SceneTemplate& operator=(const SceneTemplate&) = delete;

  // "scenes/templates/pause_panel.json"
  const std::string& displayName() const { return displayName_; }
  // As the file gives it, its own "params" included.
  const nlohmann::json& object() const { return object_; }
  // Its own "params" (its defaults), if it has any; not checked to be an object.
  const nlohmann::json* defaults() const { return defaults_; }
  // Every parameter that its values ask for, its "params" left out.
  const std::set<std::string, std::less<>>& parameters() const { return parameters_; }

  // Whether `value`, a part of this template's object, holds a placeholder.
  bool HoldsPlaceholder(const nlohmann::json& value) const;
  // What a use with the values of `scope` adds to a scene: the size of the
  // template's object written out as JSON with them filled in, its "params"
  // left out. Every use counts, as every use builds its objects anew.
  size_t BytesWith(const ParamScope& scope) const;

 private:
  bool Survey(const nlohmann::json& value);

  std::string displayName_;
  nlohmann::json object_;
  const nlohmann::json* defaults_ = nullptr;
  std::set<std::string, std::less<>> parameters_;
  size_t fixedBytes_ = 0;                                  // what a use adds whatever its values
  std::vector<const std::string*> placeholderTexts_;      // the strings that hold placeholders
  std::unordered_set<const nlohmann::json*> holders_;      // the lists and objects that do
};

}  // namespace engine
