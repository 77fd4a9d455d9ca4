#pragma once
// What the engine knows of each component class: its name, how to build one,
// its fields and its bindable methods. Built once per class from the class's
// Describe(Schema<T>&) (Schema.h) and kept in the ComponentRegistry; the scene
// loader, button bindings and play scripts all work from it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Expected.h"
#include "platform/core/FrameSteps.h"

namespace engine {

class Component;
class GameObject;
class FieldLoader;

// The argument a button passes to the method it is bound to.
enum class ArgKind { None, Int, Float, Bool, String };
std::string_view ArgKindName(ArgKind kind);

struct MethodArg {
  ArgKind kind = ArgKind::None;
  int intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
  std::string stringValue;
  // As a play script writes it: 4, 0.5, true, or the text itself.
  std::string ToString() const;
};

// A scene reference as the field holds it: an object, or a component (with its
// object).
struct FieldTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
};
// What a field holds, for play scripts and diagnostics.
using FieldValue = std::variant<std::monostate, bool, long long, double, std::string, FieldTarget, std::vector<FieldTarget>>;

struct FieldInfo {
  std::string name;
  std::string expected;  // "a number", "a list of object references", ...
  std::function<void(Component&, const nlohmann::json&, FieldLoader&)> load;
  std::function<FieldValue(const Component&)> read;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> invoke;
};

struct ComponentInfo {
  std::string name;
  bool isScript = false;
  bool described = false;  // false for classes used in code that never declared a schema
  FrameSteps steps;        // of the class that `create` builds
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  std::string FieldNames() const;  // "a, b, c", for error messages
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  // Throws std::logic_error for a second described class of one name (two
  // TRUCK_REGISTERs of one name stop the program as it starts).
  const ComponentInfo& Add(ComponentInfo info);
  const ComponentInfo* Find(std::string_view name) const;
  // The class a scene names in a component's "type", or why a scene cannot
  // build one of it: "unknown component \"Imagee\"" (never registered, or
  // only used in code, or abstract).
  Expected<const ComponentInfo*> FindBuildable(std::string_view name) const;
  // The registered info, or a bare one (no fields, no methods) for a class that
  // was never registered; tests add such classes in code.
  const ComponentInfo& FindOrBare(std::string_view name);
  // The classes a scene can name, in the order of their names.
  std::vector<std::string> Names() const;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // By class name: every component of a scene is looked up here as it is built.
  std::unordered_map<std::string, std::unique_ptr<ComponentInfo>, NameHash, std::equal_to<>> infos_;
};

}  // namespace engine
