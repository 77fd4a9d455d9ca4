/*
 * Turns the textual references collected during a scene load into pointers, in three passes over
 * parents, references and bindings. The passes share one name index, built at the start, and one
 * list of roots, rebuilt when a path is looked up after the hierarchy has changed. Look-ups go
 * through Find, which picks the search by the form of the reference. A link that fails is recorded
 * in the ErrorContext at its own place and the passes go on, so one load can report many errors.
 */
#include "platform/scene/LinkResolver.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "platform/core/Echo.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/core/FieldLoader.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Schema.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr std::array<std::string_view, 4> kBindingKeys = {"target", "class", "method", "arg"};

// Joins type names for an error message: two components of types A and B give "A or B".
std::string TypesOf(const std::vector<Component*>& components) {
  std::string names;
  for (Component* c : components) names += (names.empty() ? "" : " or ") + std::string(c->typeName());
  return names;
}

}  // namespace

void LinkResolver::Resolve(Scene& scene, SceneLinks& links, ErrorContext& errors) {
  LinkResolver resolver(scene, errors);
  for (const ParentLink& link : links.parents) resolver.ResolveParent(link);
  for (const ReferenceLink& link : links.references) resolver.ResolveReference(link);
  for (const BindingLink& link : links.bindings) resolver.ResolveBinding(link);
}

// Counts each name while keeping its first object, so that Find can tell a missing name from an
// ambiguous one. The keys are views: the names must stay unchanged while the resolver lives.
LinkResolver::LinkResolver(Scene& scene, ErrorContext& errors) : scene_(scene), errors_(errors) {
  byName_.reserve(scene.objects().size());
  for (const auto& object : scene.objects()) {
    Named& named = byName_[object->name()];
    if (!named.first) named.first = object.get();
    ++named.count;
  }
}

void LinkResolver::ResolveParent(const ParentLink& link) {
  ErrorScope at(errors_);
  at.At(link.place);
  // With no object to start from, a relative parent such as "../X" fails in Find; only names and
  // paths from a root work here.
  Expected<GameObject*> parent = Find(link.parent, nullptr);
  if (!parent) {
    errors_.Fail("\"parent\": " + parent.error());
    return;
  }
  // Climbs from the found parent to its root. Meeting the child on the way, the parent itself
  // included, means the link would close a loop, and walks up the parents like this one would then
  // never end.
  for (GameObject* up = *parent; up; up = up->parent())
    if (up == link.child) {
      errors_.Fail("\"parent\": " + Echo(link.parent) + " is this object or one of its children");
      return;
    }
  // The placement in the file is relative to the parent.
  Transform& transform = link.child->transform();
  // Read before SetParent and written back after it, so that the numbers from the file hold
  // whatever SetParent does to the local placement.
  Vec3 position = transform.localPosition();
  Quat rotation = transform.localRotation();
  link.child->SetParent(*parent);
  transform.SetLocalPosition(position);
  transform.SetLocalRotation(rotation);
  // Only marks the list as outdated: many parent links in a row cost one rebuild, at the next path
  // look-up.
  rootsChanged_ = true;
}

void LinkResolver::ResolveReference(const ReferenceLink& link) {
  ErrorScope at(errors_);
  at.At(link.place);
  Expected<GameObject*> target = Find(link.reference, link.holder);
  if (!target) {
    errors_.Fail(target.error());
    return;
  }
  // The assignment can refuse the object it is given; its reason is then recorded at the field's
  // place.
  if (Expected<void> assigned = link.assign(**target); !assigned) errors_.Fail(assigned.error());
}

// Checks the entry step by step and writes the binding only at the end, so a return on an error
// leaves target, method and argument as they were.
void LinkResolver::ResolveBinding(const BindingLink& link) {
  ErrorScope at(errors_);
  at.At(link.place);
  const json& entry = *link.entry;
  // The entry must already be a JSON object, since get_ref throws for another kind. An unknown key
  // is recorded without a return, so the checks below still report their own errors.
  for (auto& [key, value] : entry.get_ref<const json::object_t&>())
    if (std::find(kBindingKeys.begin(), kBindingKeys.end(), key) == kBindingKeys.end())
      errors_.Fail("unknown key " + Echo(key) + " in a binding (keys: target, class, method, arg)");
  if (!entry.contains("target") || !entry["target"].is_string() || !entry.contains("method") ||
      !entry["method"].is_string()) {
    errors_.Fail("a binding needs \"target\" (an object) and \"method\" (a method name)");
    return;
  }
  Expected<GameObject*> found = Find(entry["target"].get_ref<const std::string&>(), link.holder);
  if (!found) {
    errors_.Fail(found.error());
    return;
  }
  GameObject& target = **found;
  const std::string& method = entry["method"].get_ref<const std::string&>();
  Component* component = nullptr;
  const MethodInfo* info = nullptr;
  // A given class settles which component is meant, even where several have the method.
  if (entry.contains("class")) {
    if (!entry["class"].is_string()) {
      errors_.Fail("\"class\": expected a script class name");
      return;
    }
    const std::string& cls = entry["class"].get_ref<const std::string&>();
    component = target.FindComponent(cls);
    if (!component) {
      errors_.Fail("object " + Echo(target.name()) + " has no " + cls);
      return;
    }
    info = component->info()->FindMethod(method);
    if (!info) {
      errors_.Fail("method " + Echo(method) + " is not a method of " + cls);
      return;
    }
  } else {
    // Without a class, the method must be on exactly one component. Candidates may be components
    // that are not scripts; the scripts are gathered only to word the error when nothing matches.
    std::vector<Component*> scripts, candidates;
    for (auto& c : target.components()) {
      if (c->info()->isScript) scripts.push_back(c.get());
      if (c->info()->FindMethod(method)) candidates.push_back(c.get());
    }
    if (candidates.empty()) {
      if (scripts.empty())
        errors_.Fail("object " + Echo(target.name()) + " has no script with method " + Echo(method));
      else
        errors_.Fail("method " + Echo(method) + " is not a method of " + TypesOf(scripts));
      return;
    }
    if (candidates.size() > 1) {
      errors_.Fail("method " + Echo(method) + " is on several components of " + Echo(target.name()) + " (" +
                   TypesOf(candidates) + "); give \"class\"");
      return;
    }
    component = candidates[0];
    info = component->info()->FindMethod(method);
  }
  Expected<MethodArg> arg = ReadArg(entry, *info, component->typeName());
  if (!arg) {
    errors_.Fail(arg.error());
    return;
  }
  link.binding->target = component;
  link.binding->method = info;
  link.binding->arg = std::move(*arg);
}

// Checks the argument against the kind that the method declares. The text in `what` is the common
// start of the messages, completed by each failing case.
Expected<MethodArg> LinkResolver::ReadArg(const json& entry, const MethodInfo& method, std::string_view cls) const {
  MethodArg arg;
  arg.kind = method.arg;
  std::string what = "method " + Echo(method.name) + " of " + std::string(cls) + " takes " +
                     std::string(ArgKindName(method.arg));
  if (!entry.contains("arg")) {
    // Leaving out "arg" is right only for a method that takes none.
    if (method.arg == ArgKind::None) return arg;
    return Unexpected(what + ", none given");
  }
  const json& a = entry["arg"];
  switch (method.arg) {
    case ArgKind::None: return Unexpected(what + ", got " + EchoJson(a));
    case ArgKind::Int:
      // A whole number must also fit 32 bits: 3000000000 is above 2147483647, so it leaves the
      // switch for the general message.
      if (auto n = detail::WholeNumber(a); n && *n >= INT32_MIN && *n <= INT32_MAX) {
        arg.intValue = int(*n);
        return arg;
      }
      break;
    case ArgKind::Float:
      if (detail::FitsFloat(a)) {
        arg.floatValue = a.get<float>();
        return arg;
      }
      // A number that does not fit is answered with the allowed range; a value of another kind
      // falls to the message at the end.
      if (a.is_number()) return Unexpected(what + " " + detail::FloatRange() + ", got " + EchoJson(a));
      break;
    case ArgKind::Bool:
      if (a.is_boolean()) {
        arg.boolValue = a.get<bool>();
        return arg;
      }
      break;
    case ArgKind::String:
      if (a.is_string()) {
        arg.stringValue = a.get<std::string>();
        return arg;
      }
      break;
  }
  return Unexpected(what + ", got " + FieldLoader::KindOf(a));
}

// --- look-ups ------------------------------------------------------------------------

Expected<GameObject*> LinkResolver::Find(std::string_view reference, GameObject* from) {
  if (reference.empty()) return Unexpected("empty object reference");
  // Tested before the search for a slash, because "./Marker" has one too and would be taken for a
  // path from a root. A name that merely begins with a dot, such as ".x", is not relative.
  if (reference == "." || reference == ".." || reference.starts_with("./") || reference.starts_with("../"))
    return FindRelative(reference, from);
  // A slash makes the reference a path, so an object whose own name contains one cannot be found
  // by that name.
  if (reference.find('/') != std::string_view::npos) {
    if (GameObject* o = FindPath(reference)) return o;
    return Unexpected("no object at path " + Echo(reference));
  }
  auto named = byName_.find(reference);
  size_t count = named == byName_.end() ? 0 : named->second.count;
  if (count == 1) return named->second.first;
  if (count == 0) return Unexpected("no object " + Echo(reference) + " in the scene");
  return Unexpected("object name " + Echo(reference) + " is not unique (" + std::to_string(count) +
                    " objects); use a path");
}

// From `from`, part by part: ".." the parent, "." itself, a name the last
// child of that name.
Expected<GameObject*> LinkResolver::FindRelative(std::string_view reference, GameObject* from) const {
  GameObject* at = from;
  size_t start = 0;
  // For "../Sibling" the first part moves to the parent and start becomes 3; "Sibling" is then
  // looked for among the parent's children. A missing child, or ".." at a root, makes `at` null
  // and ends the walk. After a trailing slash start equals the size, and the empty part left there
  // is skipped.
  while (at && start <= reference.size()) {
    size_t slash = reference.find('/', start);
    std::string_view part = reference.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") {
      at = at->parent();
    } else if (part != "." && !part.empty()) {
      GameObject* next = nullptr;
      for (GameObject* child : at->children())
        if (child->name() == part) next = child;
      at = next;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (at) return at;
  return Unexpected("no object at " + Echo(reference) + " from \"" +
                    (from ? from->path() : std::string("?")) + "\"");
}

GameObject* LinkResolver::FindPath(std::string_view path) {
  // The flag starts as true, so the first path look-up fills the list; later ones reuse it until a
  // parent link sets the flag again.
  if (rootsChanged_) {
    roots_ = scene_.roots();
    rootsChanged_ = false;
  }
  return Scene::FindPath(roots_, path);
}

}  // namespace engine
