#pragma once
// The last stage of a scene load: what the built objects refer to (SceneLinks)
// resolved against the scene, now that every object exists. Flat entries go
// under their parents first, so that paths through them work for the fields;
// then object and component fields, then method bindings.
//
// A reference is an object name (unique in the scene), a path from a root
// ("Canvas/MainMenu"), or a path relative to the object that holds it
// ("./Marker", "../Sibling", "..").

#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Expected.h"
#include "platform/core/ComponentInfo.h"
#include "platform/scene/ErrorContext.h"
#include "platform/scene/SceneLinks.h"

namespace engine {

class GameObject;
class Scene;

class LinkResolver {
 public:
  static void Resolve(Scene& scene, SceneLinks& links, ErrorContext& errors);

 private:
  struct Named {
    GameObject* first = nullptr;
    size_t count = 0;
  };

  LinkResolver(Scene& scene, ErrorContext& errors);

  void ResolveParent(const ParentLink& link);
  void ResolveReference(const ReferenceLink& link);
  void ResolveBinding(const BindingLink& link);
  Expected<MethodArg> ReadArg(const nlohmann::json& entry, const MethodInfo& method, std::string_view cls) const;

  // The object that `reference` names, seen from `from`, or why there is none.
  Expected<GameObject*> Find(std::string_view reference, GameObject* from);
  Expected<GameObject*> FindRelative(std::string_view reference, GameObject* from) const;
  GameObject* FindPath(std::string_view path);

  Scene& scene_;
  ErrorContext& errors_;
  // Every object by its name: the scene's names are looked up once each.
  std::unordered_map<std::string_view, Named> byName_;
  // The objects without a parent, in the scene's order; made again after a
  // flat entry has gone under its parent.
  std::vector<GameObject*> roots_;
  bool rootsChanged_ = true;
};

}  // namespace engine
