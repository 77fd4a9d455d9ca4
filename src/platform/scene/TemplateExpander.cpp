#include "platform/scene/TemplateExpander.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/core/Echo.h"
#include "platform/core/FieldLoader.h"
#include "platform/core/Schema.h"

namespace engine {

using nlohmann::json;

namespace {

// The keys of an object entry.
enum class Key { Name, Tag, Active, Parent, Position, Rotation, Rect, Components, Children, Template, Params, Unknown };
constexpr std::array<std::pair<std::string_view, Key>, 11> kObjectKeys = {{{"name", Key::Name},
                                                                           {"tag", Key::Tag},
                                                                           {"active", Key::Active},
                                                                           {"parent", Key::Parent},
                                                                           {"position", Key::Position},
                                                                           {"rotation", Key::Rotation},
                                                                           {"rect", Key::Rect},
                                                                           {"components", Key::Components},
                                                                           {"children", Key::Children},
                                                                           {"template", Key::Template},
                                                                           {"params", Key::Params}}};

Key KeyOf(std::string_view name) {
  for (auto& [known, key] : kObjectKeys)
    if (known == name) return key;
  return Key::Unknown;
}

// The member `key` of `object`, if it has one.
const json* MemberOf(const json& object, std::string_view key) {
  const auto& members = object.get_ref<const json::object_t&>();
  auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

std::string KindOf(const json& value) { return FieldLoader::KindOf(value); }

}  // namespace

// A value as a file writes it, with the parameters in effect where it stands:
// none in a scene file, those of the use in a template.
struct TemplateExpander::Written {
  const json* value = nullptr;
  const SceneTemplate* from = nullptr;  // the template it is part of
  const ParamScope* scope = nullptr;

  explicit operator bool() const { return value != nullptr; }
  Written Part(const json& part) const { return {&part, from, scope}; }
  Written Member(std::string_view key) const {
    const json* member = MemberOf(*value, key);
    return member ? Part(*member) : Written{};
  }
};

// What the layers of an object give for each key, read in one pass over each.
struct TemplateExpander::ObjectKeys {
  // The highest layer's value of the keys that have one value.
  Written name, tag, active, parent, position, rotation, rect;
  // How many layers give lists of components and of children (each layer's
  // are read in turn, the bottom layer's first: Layers::ForEach).
  size_t componentLists = 0;
  size_t childLists = 0;
  std::vector<std::string_view> unknown;  // in the order of their names, each once
};

// An object's entry over the templates it starts from; see the header.
class TemplateExpander::Layers {
 public:
  explicit Layers(const Written& top) : bottomUp_{top} {}
  void PushBottom(const Written& layer) { bottomUp_.insert(bottomUp_.begin(), layer); }
  const Written& bottom() const { return bottomUp_.front(); }
  // The value of `key` in the highest layer that has it.
  Written Find(std::string_view key) const {
    for (auto layer = bottomUp_.rbegin(); layer != bottomUp_.rend(); ++layer)
      if (Written value = layer->Member(key)) return value;
    return {};
  }

  // Calls `use` with the value of `key` in each layer that has it, the
  // bottom layer's first.
  template <class Use>
  void ForEach(std::string_view key, Use&& use) const {
    for (const Written& layer : bottomUp_)
      if (Written value = layer.Member(key)) use(value);
  }

  ObjectKeys Read() const {
    ObjectKeys keys;
    for (const Written& layer : bottomUp_) {
      for (auto& [name, value] : layer.value->get_ref<const json::object_t&>()) {
        // Bottom up: a higher layer's value replaces a lower one's.
        Written written = layer.Part(value);
        switch (KeyOf(name)) {
          case Key::Name: keys.name = written; break;
          case Key::Tag: keys.tag = written; break;
          case Key::Active: keys.active = written; break;
          case Key::Parent: keys.parent = written; break;
          case Key::Position: keys.position = written; break;
          case Key::Rotation: keys.rotation = written; break;
          case Key::Rect: keys.rect = written; break;
          case Key::Components: ++keys.componentLists; break;
          case Key::Children: ++keys.childLists; break;
          case Key::Template:
          case Key::Params: break;
          case Key::Unknown: keys.unknown.push_back(name); break;
        }
      }
    }
    std::sort(keys.unknown.begin(), keys.unknown.end());
    keys.unknown.erase(std::unique(keys.unknown.begin(), keys.unknown.end()), keys.unknown.end());
    return keys;
  }

 private:
  std::vector<Written> bottomUp_;
};

SceneDraft TemplateExpander::Expand(const json& root, SceneFolder& folder, ErrorContext& errors) {
  SceneDraft draft;
  TemplateExpander expander(folder, errors, draft);
  expander.ExpandScene(root);
  return draft;
}

void TemplateExpander::ExpandScene(const json& root) {
  if (!root.is_object()) {
    errors_.Fail("expected a scene object {\"name\": ..., \"objects\": [...]}, got " + KindOf(root));
    return;
  }
  for (auto& [key, value] : root.get_ref<const json::object_t&>())
    if (key != "name" && key != "objects")
      errors_.Fail("unknown key " + Echo(key) + " (a scene has \"name\" and \"objects\")");
  if (const json* name = MemberOf(root, "name"); name && name->is_string()) draft_.name = name->get<std::string>();
  const json* objects = MemberOf(root, "objects");
  if (!objects || !objects->is_array()) {
    errors_.Fail("expected \"objects\": a list of objects");
    return;
  }
  std::string_view file = errors_.place().file;
  for (const json& entry : *objects) ExpandObject({&entry}, nullptr, file, 0, draft_.objects);
}

void TemplateExpander::ExpandObject(const Written& written, const ObjectDraft* parent, std::string_view file,
                                    int depth, std::vector<ObjectDraft>& into) {
  ErrorScope at(errors_);
  at.File(file);
  Written entry = Open(written);
  if (!entry.value->is_object()) {
    errors_.Fail("expected an object {\"name\": ...}, got " + KindOf(*entry.value));
    return;
  }
  Layers layers(entry);
  size_t chainBefore = chain_.size();
  if (WithinDepth(depth) && ExpandTemplates(layers, at, file, depth)) {
    ObjectDraft object;
    if (ReadObject(layers, parent, at, file, depth, object)) into.push_back(std::move(object));
  }
  chain_.resize(chainBefore);
}

bool TemplateExpander::WithinDepth(int depth) {
  if (depth <= kMaxObjectDepth) return true;
  errors_.Fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
  return false;
}

// Puts under `layers` the template that its bottom layer starts from, and the
// template that one starts from in turn, and so on. Each template counts as a
// level of `depth`; `file` becomes the name of the innermost one. False, with
// the reason told, when one of them cannot be used.
bool TemplateExpander::ExpandTemplates(Layers& layers, ErrorScope& at, std::string_view& file, int& depth) {
  const json* given = nullptr;
  if (Written params = layers.bottom().Member("params")) given = Resolve(params);
  // The values the template at hand is handed: those its use gives, or those
  // of the template that starts from it, which hands its own down the chain
  // (so that a truck file can be a table of values for the shared truck template).
  const ParamScope* handed = nullptr;
  while (Written reference = layers.bottom().Member("template")) {
    if (Written name = layers.Find("name"); name && Resolve(name)->is_string())
      at.Object(Resolve(name)->get_ref<const std::string&>());
    Expected<SceneTemplate*> found = folder_.Template(*Resolve(reference));
    if (!found) {
      errors_.Fail(found.error());
      return false;
    }
    const SceneTemplate& used = **found;
    if (std::find(chain_.begin(), chain_.end(), &used) != chain_.end()) {
      std::string cycle = "template cycle: ";
      for (const SceneTemplate* open : chain_) cycle += open->displayName() + " -> ";
      errors_.Fail(cycle + used.displayName());
      return false;
    }
    if (used.defaults() && !used.defaults()->is_object()) {
      errors_.Fail(used.displayName() + ": \"params\": expected an object of default values");
      return false;
    }
    if (!handed && given) {
      if (!given->is_object()) {
        errors_.Fail("\"params\": expected an object of values, got " + KindOf(*given));
        return false;
      }
      handed = &scopes_.emplace_back(nullptr, given);
    }
    const ParamScope& scope = scopes_.emplace_back(handed, used.defaults());
    if (!Use(used, scope)) return false;
    layers.PushBottom({&used.object(), &used, &scope});
    chain_.push_back(&used);
    file = Chain(used, file);
    at.File(file);
    if (!WithinDepth(++depth)) return false;
    handed = &scope;
  }
  return true;
}

// Whether `used` can be used with the values of `scope`: the scene stays within
// kMaxExpandedBytes (told once, as every later use fails the same way), and
// every parameter it asks for is given.
bool TemplateExpander::Use(const SceneTemplate& used, const ParamScope& scope) {
  expanded_ += used.BytesWith(scope);
  if (expanded_ > kMaxExpandedBytes) {
    if (!reportedExpansion_)
      errors_.Fail("templates make this scene bigger than a scene may be (more than " +
                   std::to_string(kMaxExpandedBytes) + " bytes once expanded)");
    reportedExpansion_ = true;
    return false;
  }
  bool given = true;
  for (const std::string& key : used.parameters())
    if (!scope.Find(key)) {
      errors_.Fail(used.displayName() + ": template parameter " + Echo(key) + " is not given");
      given = false;
    }
  return given;
}

// "templates/sign.json (from scenes/menu.json)", made once per template and
// including file: many objects of a scene come from the same chain.
std::string_view TemplateExpander::Chain(const SceneTemplate& used, std::string_view file) {
  auto [it, added] = chains_.try_emplace({&used, file.data()});
  if (added) it->second = draft_.files.emplace_back(used.displayName() + " (from " + std::string(file) + ")");
  return it->second;
}

// `value` with the parameters where it stands filled in: itself where it holds
// no placeholder, the parameter's own value where it is one placeholder, else
// a filled-in copy kept in the draft.
const json* TemplateExpander::Resolve(const Written& value) {
  if (!value.scope || !value.from->HoldsPlaceholder(*value.value)) return value.value;
  if (value.value->is_string())
    if (auto key = ParamScope::WholeKey(value.value->get_ref<const std::string&>()))
      if (const json* given = value.scope->Find(*key)) return given;
  return &draft_.values.emplace_back(value.scope->Fill(*value.value));
}

// A list or object to read part by part: a string (a placeholder for one, say)
// filled in first; a list or object of the template stays where it is, its
// parts filled in as they are read.
TemplateExpander::Written TemplateExpander::Open(const Written& value) {
  if (value.scope && value.value->is_string()) return {Resolve(value)};
  return value;
}

// The object's own keys, into `object`; false when it cannot be an object of
// the scene at all.
bool TemplateExpander::ReadObject(const Layers& layers, const ObjectDraft* parent, ErrorScope& at, std::string_view file,
                                  int depth, ObjectDraft& object) {
  if (draft_.objectCount >= kMaxObjects) {
    if (!reportedObjects_) errors_.Fail("more than " + std::to_string(kMaxObjects) + " objects");
    reportedObjects_ = true;
    return false;
  }
  ObjectKeys keys = layers.Read();
  const json* name = keys.name ? Resolve(keys.name) : nullptr;
  if (!name || !name->is_string() || name->get_ref<const std::string&>().empty() ||
      name->get_ref<const std::string&>().find('/') != std::string::npos) {
    errors_.Fail("every object needs a \"name\": a non-empty string without '/'");
    return false;
  }
  ++draft_.objectCount;
  object.name = name->get_ref<const std::string&>();
  object.file = file;
  at.Object(object.name);
  for (std::string_view key : keys.unknown) errors_.Fail("unknown key " + Echo(key));
  ReadPlacement(keys, object);
  if (keys.parent) {
    const json* up = Resolve(keys.parent);
    if (parent)
      errors_.Fail("\"parent\" is for top-level objects; this one is already a child of \"" + std::string(parent->name) +
                   "\"");
    else if (!up->is_string())
      errors_.Fail("\"parent\": expected an object name or path, got " + KindOf(*up));
    else
      object.parent = up->get_ref<const std::string&>();
  }
  if (keys.componentLists) layers.ForEach("components", [&](const Written& list) { ReadComponents(list, object); });
  if (keys.childLists) layers.ForEach("children", [&](const Written& list) { ReadChildren(list, object, file, depth); });
  return true;
}

void TemplateExpander::ReadPlacement(const ObjectKeys& keys, ObjectDraft& object) {
  if (keys.tag) {
    const json* tag = Resolve(keys.tag);
    if (tag->is_string())
      object.tag = tag->get_ref<const std::string&>();
    else
      errors_.Fail("\"tag\": expected a string, got " + KindOf(*tag));
  }
  if (keys.active) {
    const json* active = Resolve(keys.active);
    if (active->is_boolean())
      object.active = active->get<bool>();
    else
      errors_.Fail("\"active\": expected a boolean, got " + KindOf(*active));
  }
  float v[3];
  if (keys.position) {
    const json* position = Resolve(keys.position);
    if (detail::ReadNumbers(*position, v, 3))
      object.position = Vec3{v[0], v[1], v[2]};
    else
      errors_.Fail("\"position\": expected [x, y, z], got " + EchoJson(*position));
  }
  if (keys.rotation) {
    const json* rotation = Resolve(keys.rotation);
    if (detail::ReadNumbers(*rotation, v, 3))
      object.rotation = Quat::Euler({v[0], v[1], v[2]});
    else
      errors_.Fail("\"rotation\": expected Euler angles [x, y, z] in degrees, got " + EchoJson(*rotation));
  }
  if (keys.rect) ReadRect(*Resolve(keys.rect), object);
}

void TemplateExpander::ReadRect(const json& rect, ObjectDraft& object) {
  if (!rect.is_object()) {
    errors_.Fail("\"rect\": expected {\"anchor\", \"pos\", \"size\"}, got " + KindOf(rect));
    return;
  }
  RectTransform r;
  bool sized = false;
  for (auto& [key, value] : rect.get_ref<const json::object_t&>()) {
    float v[2];
    if (key == "anchor") {
      auto anchor = value.is_string() ? ParseAnchor(value.get_ref<const std::string&>()) : std::nullopt;
      if (anchor)
        r.anchor = *anchor;
      else
        errors_.Fail("\"rect\": anchor must be one of center, top, bottom, left, right, top-left, top-right, "
                     "bottom-left, bottom-right, stretch; got " + EchoJson(value));
    } else if (key == "pos" && detail::ReadNumbers(value, v, 2)) {
      r.pos = {v[0], v[1]};
    } else if (key == "size" && detail::ReadNumbers(value, v, 2)) {
      r.size = {v[0], v[1]};
      sized = true;
    } else if (key == "pos" || key == "size") {
      errors_.Fail("\"rect\": " + key + " must be [x, y], got " + EchoJson(value));
    } else {
      errors_.Fail("\"rect\": unknown key " + Echo(key));
    }
  }
  if (r.anchor == Anchor::Stretch && !sized) r.size = {0, 0};
  object.rect = r;
}

void TemplateExpander::ReadChildren(const Written& written, ObjectDraft& object, std::string_view file, int depth) {
  Written children = Open(written);
  if (!children.value->is_array()) {
    errors_.Fail("\"children\": expected a list of objects, got " + KindOf(*children.value));
    return;
  }
  object.children.reserve(object.children.size() + children.value->size());
  for (const json& child : *children.value) ExpandObject(children.Part(child), &object, file, depth + 1, object.children);
}

void TemplateExpander::ReadComponents(const Written& written, ObjectDraft& object) {
  Written components = Open(written);
  if (!components.value->is_array()) {
    errors_.Fail("\"components\": expected a list, got " + KindOf(*components.value));
    return;
  }
  object.components.reserve(object.components.size() + components.value->size());
  for (const json& item : *components.value) {
    Written entry = Open(components.Part(item));
    Written type = entry.value->is_object() ? entry.Member("type") : Written{};
    const json* typeName = type ? Resolve(type) : nullptr;
    if (!typeName || !typeName->is_string()) {
      errors_.Fail("every component needs a \"type\": a component or script class name");
      continue;
    }
    ComponentDraft component{typeName->get_ref<const std::string&>(), draft_.fields.size(), 0};
    for (auto& [key, value] : entry.value->get_ref<const json::object_t&>()) {
      if (key == "type") continue;
      draft_.fields.push_back({key, Resolve(entry.Part(value))});
      ++component.fieldCount;
    }
    object.components.push_back(component);
  }
}

}  // namespace engine
