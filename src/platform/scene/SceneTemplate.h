#pragma once
// A template of a scene folder ("templates/pause_panel.json": one object,
// with its default "params"), parsed once, and the objects it has made for
// each set of parameters it was used with. Scenes use the same templates with
// the same parameters over and over (a road, a cone, a level button), and
// every load of a scene uses them again; each set is expanded only once.

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/scene/JsonIdentity.h"

namespace engine {

class SceneTemplate {
 public:
  struct Expansion {
    nlohmann::json params;          // the defaults with the given values over them, handed down the chain
    nlohmann::json object;          // the template's object with them filled in
    std::set<std::string> missing;  // parameters it asks for that were not given
    size_t bytes = 0;               // what each use adds to a scene, as a copy would
  };

  SceneTemplate(std::string displayName, nlohmann::json object)
      : displayName_(std::move(displayName)), object_(std::move(object)) {}

  // "scenes/templates/pause_panel.json"
  const std::string& displayName() const { return displayName_; }
  // As the file gives it, its own "params" included.
  const nlohmann::json& object() const { return object_; }

  // The expansion made before for the values `given` (null when a use gives
  // none); nullptr when there is none yet.
  const Expansion* Find(const nlohmann::json& given) const {
    auto it = expansions_.find(given);
    return it == expansions_.end() ? nullptr : &it->second;
  }
  // Keeps `expansion` for the values `given`; it stays where it is for as long
  // as the template lives.
  const Expansion& Keep(const nlohmann::json& given, Expansion expansion) {
    return expansions_.insert_or_assign(given, std::move(expansion)).first->second;
  }

 private:
  std::string displayName_;
  nlohmann::json object_;
  std::unordered_map<nlohmann::json, Expansion, JsonIdentityHash, JsonIdentity> expansions_;
};

}  // namespace engine
