#include "platform/core/ComponentInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/Echo.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/FieldLoader.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Schema.h"

namespace engine {

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int argument";
    case ArgKind::Float: return "a float argument";
    case ArgKind::Bool: return "a bool argument";
    case ArgKind::String: return "a string argument";
  }
  return "?";
}

std::string MethodArg::ToString() const {
  switch (kind) {
    case ArgKind::None: return "";
    case ArgKind::Int: return std::to_string(intValue);
    case ArgKind::Float: {
      std::ostringstream out;
      out << floatValue;
      return out.str();
    }
    case ArgKind::Bool: return boolValue ? "true" : "false";
    case ArgKind::String: return stringValue;
  }
  return "";
}

const FieldInfo* ComponentInfo::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* ComponentInfo::FindMethod(std::string_view method) const {
  for (const MethodInfo& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

std::string ComponentInfo::FieldNames() const {
  std::string names;
  for (const FieldInfo& f : fields) names += (names.empty() ? "" : ", ") + f.name;
  return names;
}

// One registry for the process, unlike the state of a run (World::state): it
// holds facts of the C++ classes, the same for every world. The static
// initialisers fill it before main; afterwards it only gains a bare entry the
// first time a class without a description is attached (FindOrBare), which
// every world would make alike.
ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentInfo& ComponentRegistry::Add(ComponentInfo info) {
  std::unique_ptr<ComponentInfo>& slot = infos_[info.name];
  // Two classes under one scene name: which one a scene builds would depend on
  // the order of static initialisers.
  if (slot && slot->described && info.described)
    throw std::logic_error("the component \"" + info.name + "\" is registered twice");
  // A class known so far only from code is described now: the one object is
  // updated, so infos handed out stay valid.
  if (slot)
    *slot = std::move(info);
  else
    slot = std::make_unique<ComponentInfo>(std::move(info));
  return *slot;
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = infos_.find(name);
  return it == infos_.end() ? nullptr : it->second.get();
}

Expected<const ComponentInfo*> ComponentRegistry::FindBuildable(std::string_view name) const {
  const ComponentInfo* info = Find(name);
  if (!info || !info->described || !info->create) return Unexpected("unknown component " + Echo(name));
  return info;
}

const ComponentInfo& ComponentRegistry::FindOrBare(std::string_view name) {
  if (const ComponentInfo* info = Find(name)) return *info;
  ComponentInfo bare;
  bare.name = std::string(name);
  return Add(std::move(bare));
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& [name, info] : infos_)
    if (info->described) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

std::string FieldLoader::KindOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "a value of another kind";
  }
}

namespace detail {
std::optional<long long> WholeNumber(const nlohmann::json& j) {
  if (j.is_number_unsigned()) {
    auto n = j.get<unsigned long long>();
    if (n > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(n);
  }
  if (j.is_number_integer()) return j.get<long long>();
  return std::nullopt;
}

bool FitsFloat(const nlohmann::json& j) {
  return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

std::string FloatRange() {
  std::ostringstream range;
  range << "from " << -std::numeric_limits<float>::max() << " to " << std::numeric_limits<float>::max();
  return range.str();
}

std::string RangeText(double least, double most) {
  std::ostringstream range;
  range << "from " << least << " to " << most;
  return range.str();
}

bool ReadNumbers(const nlohmann::json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!FitsFloat(j[i])) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace detail

bool MethodBinding::Invoke() const {
  Component* c = target.get();
  if (!c || !method) return false;
  // As the world runs every call into a script: a throw is logged with the
  // script and object it came from, and the game goes on.
  try {
    method->invoke(*c, arg);
  } catch (const std::exception& e) {
    c->gameObject().host().ReportFailure(*c, method->name, e.what());
  }
  return true;
}

std::string MethodBinding::Describe() const {
  std::string text = (target ? std::string(target->typeName()) : std::string("?")) + "." + (method ? method->name : "?");
  return arg.kind == ArgKind::None ? text + "()" : text + "(" + arg.ToString() + ")";
}

bool MethodBinding::Calls(std::string_view methodName) const {
  if (!method) return false;
  auto dot = methodName.find('.');
  if (dot == std::string_view::npos) return method->name == methodName;
  return target && target->typeName() == methodName.substr(0, dot) && method->name == methodName.substr(dot + 1);
}

}  // namespace engine
