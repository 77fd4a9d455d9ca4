#include "platform/scene/TemplateExpander.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/scene/FieldLoader.h"
#include "platform/scene/Schema.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr std::array<std::string_view, 11> kObjectKeys = {"name",     "tag",  "active",     "parent",   "position",
                                                          "rotation", "rect", "components", "children", "template",
                                                          "params"};

bool IsObjectKey(std::string_view key) { return std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end(); }

// The member `key` of `object`, if it has one.
const json* MemberOf(const json& object, std::string_view key) {
  const auto& members = object.get_ref<const json::object_t&>();
  auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

std::string KindOf(const json& value) { return FieldLoader::KindOf(value); }

// About the size of `value` written as JSON, counted the way Substitute counts.
size_t JsonSize(const json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>().size() + 2;
  size_t size = value.is_structured() ? 2 : 8;
  if (value.is_object())
    for (auto& [key, item] : value.items()) size += key.size() + 4 + JsonSize(item);
  else if (value.is_array())
    for (const json& item : value) size += 1 + JsonSize(item);
  return size;
}

}  // namespace

// An object's entry over the templates it starts from; see the header.
class TemplateExpander::Layers {
 public:
  explicit Layers(const json& top) : bottomUp_{&top} {}
  void PushBottom(const json& layer) { bottomUp_.insert(bottomUp_.begin(), &layer); }
  const json& bottom() const { return *bottomUp_.front(); }
  // The value of `key` in the highest layer that has it.
  const json* Find(std::string_view key) const {
    for (auto layer = bottomUp_.rbegin(); layer != bottomUp_.rend(); ++layer)
      if (const json* value = MemberOf(**layer, key)) return value;
    return nullptr;
  }
  const std::vector<const json*>& BottomUp() const { return bottomUp_; }

 private:
  std::vector<const json*> bottomUp_;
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
      errors_.Fail("unknown key \"" + key + "\" (a scene has \"name\" and \"objects\")");
  if (const json* name = MemberOf(root, "name"); name && name->is_string()) draft_.name = name->get<std::string>();
  const json* objects = MemberOf(root, "objects");
  if (!objects || !objects->is_array()) {
    errors_.Fail("expected \"objects\": a list of objects");
    return;
  }
  std::string_view file = errors_.place().file;
  for (const json& entry : *objects) ExpandObject(entry, nullptr, file, 0, draft_.objects);
}

void TemplateExpander::ExpandObject(const json& entry, const ObjectDraft* parent, std::string_view file, int depth,
                                    std::vector<ObjectDraft>& into) {
  ErrorScope at(errors_);
  at.File(file);
  if (!entry.is_object()) {
    errors_.Fail("expected an object {\"name\": ...}, got " + KindOf(entry));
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
  const json* given = MemberOf(layers.bottom(), "params");
  while (const json* reference = MemberOf(layers.bottom(), "template")) {
    if (const json* name = layers.Find("name"); name && name->is_string()) at.Object(name->get_ref<const std::string&>());
    Expected<SceneTemplate*> used = folder_.Template(*reference);
    if (!used) {
      errors_.Fail(used.error());
      return false;
    }
    if (std::find(chain_.begin(), chain_.end(), *used) != chain_.end()) {
      std::string cycle = "template cycle: ";
      for (const SceneTemplate* open : chain_) cycle += open->displayName() + " -> ";
      errors_.Fail(cycle + (*used)->displayName());
      return false;
    }
    const SceneTemplate::Expansion* expansion = ExpansionFor(**used, given);
    if (!expansion) return false;
    for (const std::string& key : expansion->missing)
      errors_.Fail((*used)->displayName() + ": template parameter \"" + key + "\" is not given");
    if (!expansion->missing.empty()) return false;
    layers.PushBottom(expansion->object);
    chain_.push_back(*used);
    file = Chain(**used, file);
    at.File(file);
    if (!WithinDepth(++depth)) return false;
    // A template built on another template hands its parameters down the
    // chain, so a truck file can be a table of values for the shared truck
    // template.
    given = &expansion->params;
  }
  return true;
}

// The template's object with its own "params" (defaults) and the `given`
// values over them filled in. Every use with the same values shares one
// expansion (kept by the template, for later loads too), but counts towards
// kMaxExpandedBytes as a copy would, since every use builds its objects anew.
// Null, with the reason told, when the template or the values are no good or
// the scene has grown past that limit.
const SceneTemplate::Expansion* TemplateExpander::ExpansionFor(SceneTemplate& used, const json* given) {
  const json* defaults = MemberOf(used.object(), "params");
  if (defaults && !defaults->is_object()) {
    errors_.Fail(used.displayName() + ": \"params\": expected an object of default values");
    return nullptr;
  }
  if (given && !given->is_object()) {
    errors_.Fail("\"params\": expected an object of values, got " + KindOf(*given));
    return nullptr;
  }
  static const json kNoneGiven;
  const json& key = given ? *given : kNoneGiven;
  const SceneTemplate::Expansion* expansion = used.Find(key);
  if (expansion) {
    expanded_ += expansion->bytes;
  } else {
    size_t before = expanded_;
    SceneTemplate::Expansion made;
    made.params = defaults ? *defaults : json::object();
    if (given)
      for (auto& [name, value] : given->get_ref<const json::object_t&>()) made.params[name] = value;
    made.object = SubstituteObject(used.object(), made.params, made.missing, "params");
    made.bytes = expanded_ - before;
    // One cut short is never kept: past the limit every later use fails anyway.
    if (expanded_ <= kMaxExpandedBytes) expansion = &used.Keep(key, std::move(made));
  }
  if (expanded_ <= kMaxExpandedBytes) return expansion;
  // Once: every later use of a template fails the same way.
  if (!reportedExpansion_)
    errors_.Fail("templates make this scene bigger than a scene may be (more than " +
                 std::to_string(kMaxExpandedBytes) + " bytes once expanded)");
  reportedExpansion_ = true;
  return nullptr;
}

// "templates/sign.json (from scenes/menu.json)", made once per template and
// including file: many objects of a scene come from the same chain.
std::string_view TemplateExpander::Chain(const SceneTemplate& used, std::string_view file) {
  auto [it, added] = chains_.try_emplace({&used, file.data()});
  if (added) it->second = draft_.files.emplace_back(used.displayName() + " (from " + std::string(file) + ")");
  return it->second;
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
  const json* name = layers.Find("name");
  if (!name || !name->is_string() || name->get_ref<const std::string&>().empty() ||
      name->get_ref<const std::string&>().find('/') != std::string::npos) {
    errors_.Fail("every object needs a \"name\": a non-empty string without '/'");
    return false;
  }
  ++draft_.objectCount;
  object.name = name->get_ref<const std::string&>();
  object.file = file;
  at.Object(object.name);
  ReportUnknownKeys(layers);
  ReadPlacement(layers, object);
  if (const json* up = layers.Find("parent")) {
    if (parent)
      errors_.Fail("\"parent\" is for top-level objects; this one is already a child of \"" + std::string(parent->name) +
                   "\"");
    else if (!up->is_string())
      errors_.Fail("\"parent\": expected an object name or path, got " + KindOf(*up));
    else
      object.parent = up->get_ref<const std::string&>();
  }
  for (const json* layer : layers.BottomUp())
    if (const json* components = MemberOf(*layer, "components")) ReadComponents(*components, object);
  for (const json* layer : layers.BottomUp()) {
    const json* children = MemberOf(*layer, "children");
    if (!children) continue;
    if (!children->is_array()) {
      errors_.Fail("\"children\": expected a list of objects, got " + KindOf(*children));
      continue;
    }
    for (const json& child : *children) ExpandObject(child, &object, file, depth + 1, object.children);
  }
  return true;
}

// In the order of their names, each once, whichever layers have them.
void TemplateExpander::ReportUnknownKeys(const Layers& layers) {
  std::vector<std::string_view> unknown;
  for (const json* layer : layers.BottomUp())
    for (auto& [key, value] : layer->get_ref<const json::object_t&>())
      if (!IsObjectKey(key)) unknown.push_back(key);
  std::sort(unknown.begin(), unknown.end());
  unknown.erase(std::unique(unknown.begin(), unknown.end()), unknown.end());
  for (std::string_view key : unknown) errors_.Fail("unknown key \"" + std::string(key) + "\"");
}

void TemplateExpander::ReadPlacement(const Layers& layers, ObjectDraft& object) {
  if (const json* tag = layers.Find("tag")) {
    if (tag->is_string())
      object.tag = tag->get_ref<const std::string&>();
    else
      errors_.Fail("\"tag\": expected a string, got " + KindOf(*tag));
  }
  if (const json* active = layers.Find("active")) {
    if (active->is_boolean())
      object.active = active->get<bool>();
    else
      errors_.Fail("\"active\": expected a boolean, got " + KindOf(*active));
  }
  float v[3];
  if (const json* position = layers.Find("position")) {
    if (detail::ReadNumbers(*position, v, 3))
      object.position = Vec3{v[0], v[1], v[2]};
    else
      errors_.Fail("\"position\": expected [x, y, z], got " + position->dump());
  }
  if (const json* rotation = layers.Find("rotation")) {
    if (detail::ReadNumbers(*rotation, v, 3))
      object.rotation = Quat::Euler({v[0], v[1], v[2]});
    else
      errors_.Fail("\"rotation\": expected Euler angles [x, y, z] in degrees, got " + rotation->dump());
  }
  if (const json* rect = layers.Find("rect")) ReadRect(*rect, object);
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
                     "bottom-left, bottom-right, stretch; got " + value.dump());
    } else if (key == "pos" && detail::ReadNumbers(value, v, 2)) {
      r.pos = {v[0], v[1]};
    } else if (key == "size" && detail::ReadNumbers(value, v, 2)) {
      r.size = {v[0], v[1]};
      sized = true;
    } else if (key == "pos" || key == "size") {
      errors_.Fail("\"rect\": " + key + " must be [x, y], got " + value.dump());
    } else {
      errors_.Fail("\"rect\": unknown key \"" + key + "\"");
    }
  }
  if (r.anchor == Anchor::Stretch && !sized) r.size = {0, 0};
  object.rect = r;
}

void TemplateExpander::ReadComponents(const json& components, ObjectDraft& object) {
  if (!components.is_array()) {
    errors_.Fail("\"components\": expected a list, got " + KindOf(components));
    return;
  }
  for (const json& entry : components) {
    const json* type = entry.is_object() ? MemberOf(entry, "type") : nullptr;
    if (!type || !type->is_string()) {
      errors_.Fail("every component needs a \"type\": a component or script class name");
      continue;
    }
    object.components.push_back({type->get_ref<const std::string&>(), &entry});
  }
}

// --- parameters ----------------------------------------------------------------------

// Replaces "${KEY}" in strings: a string that is exactly "${KEY}" takes the
// value itself (of any type), a longer one gets its text. Every copy counts
// towards kMaxExpandedBytes; past it the result is cut short (expanded_ tells).
json TemplateExpander::Substitute(const json& value, const json& params, std::set<std::string>& missing) {
  if (expanded_ > kMaxExpandedBytes) return nullptr;
  if (value.is_object()) return SubstituteObject(value, params, missing, {});
  if (value.is_array()) {
    expanded_ += 2;
    json out = json::array();
    auto& items = out.get_ref<json::array_t&>();
    items.reserve(value.size());
    for (const json& item : value) {
      expanded_ += 1;
      items.push_back(Substitute(item, params, missing));
    }
    return out;
  }
  if (!value.is_string()) {
    expanded_ += 8;
    return value;
  }
  const std::string& text = value.get_ref<const std::string&>();
  if (text.find("${") == std::string::npos) {
    expanded_ += text.size() + 2;
    return value;
  }
  if (text.size() > 3 && text.starts_with("${") && text.ends_with("}") && text.find("${", 2) == std::string::npos) {
    std::string_view key(text.data() + 2, text.size() - 3);
    if (const json* param = MemberOf(params, key)) {
      expanded_ += JsonSize(*param);
      return expanded_ > kMaxExpandedBytes ? json() : *param;
    }
    missing.emplace(key);
    return value;
  }
  return SubstituteText(text, params, missing);
}

std::string TemplateExpander::SubstituteText(const std::string& text, const json& params,
                                             std::set<std::string>& missing) {
  std::string out;
  size_t at = 0;
  while (expanded_ + out.size() <= kMaxExpandedBytes) {
    size_t open = text.find("${", at);
    if (open == std::string::npos) break;
    size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    std::string_view key(text.data() + open + 2, close - open - 2);
    out.append(text, at, open - at);
    if (const json* param = MemberOf(params, key))
      out += param->is_string() ? param->get_ref<const std::string&>() : param->dump();
    else
      missing.emplace(key);
    at = close + 1;
  }
  out.append(text, at);
  expanded_ += out.size() + 2;
  return out;
}

// Substitute for an object, leaving out the key `skip` (a template's own
// "params", which are no part of the object it makes).
json TemplateExpander::SubstituteObject(const json& value, const json& params, std::set<std::string>& missing,
                                        std::string_view skip) {
  expanded_ += 2;
  json out = json::object();
  auto& members = out.get_ref<json::object_t&>();
  for (auto& [key, item] : value.get_ref<const json::object_t&>()) {
    if (key == skip) continue;
    expanded_ += key.size() + 4;
    members.emplace_hint(members.end(), key, Substitute(item, params, missing));
  }
  return out;
}

}  // namespace engine
