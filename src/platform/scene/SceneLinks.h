#pragma once
// What the objects of a scene refer to by name or path, read while they are
// built and resolved once every object exists (LinkResolver): the parents of
// flat entries, object and component fields, and method bindings. Each keeps
// the place it was read at, so that its errors name it.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/ErrorContext.h"
#include "platform/core/FieldLoader.h"

namespace engine {

class GameObject;
struct MethodBinding;

struct ParentLink {
  ErrorPlace place;
  GameObject* child;
  std::string_view parent;  // a name or a path from a root
};

struct ReferenceLink {
  ErrorPlace place;
  GameObject* holder;     // relative paths start here
  std::string reference;  // a name, a path, or a path relative to `holder`
  FieldLoader::Assign assign;
};

struct BindingLink {
  ErrorPlace place;
  GameObject* holder;
  const nlohmann::json* entry;  // { "target", "method", "class", "arg" }
  MethodBinding* binding;
};

struct SceneLinks {
  std::vector<ParentLink> parents;
  std::vector<ReferenceLink> references;
  std::vector<BindingLink> bindings;
};

}  // namespace engine
