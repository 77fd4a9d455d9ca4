#include "platform/scene/SceneLoader.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/TestServices.h"
#include "platform/engine/World.h"
#include "platform/scene/ComponentInfo.h"
#include "platform/scene/FieldLoader.h"
#include "platform/scene/MethodBinding.h"
#include "platform/scene/Schema.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr size_t kMaxFileBytes = 8u << 20;  // a scene is far smaller; anything bigger is not a scene
constexpr int kMaxJsonDepth = 96;           // nesting of JSON values
constexpr int kMaxObjectDepth = 48;         // nesting of objects (children and templates)
constexpr size_t kMaxObjects = 50000;
// A few bytes of scene can ask for a big template many times over, or for a
// parameter a hundred thousand times in one string; expanded, a scene may be
// no bigger than its file may be.
constexpr size_t kMaxExpandedBytes = kMaxFileBytes;

const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",  "active",     "parent",   "position",
                                                        "rotation", "rect", "components", "children", "template",
                                                        "params"};
const std::set<std::string, std::less<>> kBindingKeys = {"target", "class", "method", "arg"};

// Where an error is: file, object, component, field and list index.
struct Context {
  Context() = default;
  explicit Context(std::string in) : file(std::move(in)) {}
  std::string file;
  GameObject* object = nullptr;
  std::string objectName;
  std::string component;
  std::string field;
  int index = -1;

  std::string Describe() const {
    std::string where = file;
    if (!objectName.empty()) where += ": object \"" + objectName + "\"";
    if (!component.empty()) where += ", " + component;
    if (!field.empty()) {
      where += ", field \"" + field + "\"";
      if (index >= 0) where += "[" + std::to_string(index) + "]";
    }
    return where;
  }
};

std::string DisplayName(const std::filesystem::path& sceneDir, const std::filesystem::path& file) {
  std::filesystem::path dir = sceneDir.filename().empty() ? sceneDir.parent_path().filename() : sceneDir.filename();
  return (dir / file).generic_string();
}

// Reads a file of at most kMaxFileBytes; the error says why it could not.
bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no such scene file";
    return false;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    error = ec ? "cannot be read" : "is " + std::to_string(size) + " bytes, more than a scene may be";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  if (!in.good() && !in.eof()) {
    error = "cannot be read";
    return false;
  }
  text = out.str();
  return true;
}

// Builds the JSON value of a text in one pass, refusing nesting deeper than
// kMaxJsonDepth as soon as it is reached: a file of a million brackets is
// refused after a hundred of them. (The library's own parser callback could
// judge the depth too, but it rescans each container for discarded values after
// every element, which makes long lists quadratic; a check pass before the
// library's parse read every scene twice.) A repeated key keeps its last value,
// as the library's parser does.
class JsonBuilder {
 public:
  explicit JsonBuilder(json& root) : root_(root) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool v) { return Value(v); }
  bool number_integer(json::number_integer_t v) { return Value(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Value(v); }
  bool string(json::string_t& v) { return Value(std::move(v)); }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }
  bool key(json::string_t& k) {
    if (TooDeep()) return false;
    key_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t byte, const std::string&, const json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." → keep the useful part.
    std::string what = e.what();
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    return Fail("invalid JSON at byte " + std::to_string(byte) + ": " + what);
  }

  const std::string& error() const { return error_; }

 private:
  // Puts `value` where the parser is: the root, the next item of a list, or
  // the value of the key just read.
  json* Place(json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& container = *open_.back();
    if (container.is_array()) {
      container.get_ref<json::array_t&>().push_back(std::move(value));
      return &container.get_ref<json::array_t&>().back();
    }
    json& slot = container[key_];
    slot = std::move(value);
    return &slot;
  }
  // `open_` holds the containers around the value at hand.
  bool TooDeep() {
    if (open_.size() <= size_t(kMaxJsonDepth)) return false;
    Fail("nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    return true;
  }
  bool Value(json&& value) {
    if (TooDeep()) return false;
    Place(std::move(value));
    return true;
  }
  bool Open(json&& container) {
    if (TooDeep()) return false;
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  bool Fail(std::string error) {
    error_ = std::move(error);
    return false;
  }

  json& root_;
  std::vector<json*> open_;
  std::string key_;
  std::string error_;
};

// Parses JSON, refusing nesting deeper than kMaxJsonDepth.
bool ParseJson(const std::string& text, json& out, std::string& error) {
  JsonBuilder builder(out);
  if (json::sax_parse(text, &builder)) return true;
  error = builder.error();
  out = json();
  return false;
}

class SceneBuilder final : public FieldLoader {
 public:
  SceneBuilder(std::filesystem::path sceneDir, Scene& scene) : sceneDir_(std::move(sceneDir)), scene_(scene) {}

  void Build(const json& root, const std::string& file) {
    ctx_ = Context(file);
    if (!root.is_object()) {
      Fail("expected a scene object {\"name\": ..., \"objects\": [...]}, got " + KindOf(root));
      return;
    }
    for (auto& [key, value] : root.items())
      if (key != "name" && key != "objects") Fail("unknown key \"" + key + "\" (a scene has \"name\" and \"objects\")");
    if (!root.contains("objects") || !root["objects"].is_array()) {
      Fail("expected \"objects\": a list of objects");
      return;
    }
    std::vector<std::string> templates;
    for (const json& entry : root["objects"]) LoadObject(entry, nullptr, file, templates, 0);
    ResolveParents();
    ResolveReferences();
  }

  std::vector<std::string> TakeErrors() { return std::move(errors_); }

  // --- FieldLoader ----------------------------------------------------------------
  void Error(std::string message) override { Fail(std::move(message)); }
  void SetIndex(int index) override { ctx_.index = index; }
  void DeferReference(const std::string& reference, Assign assign) override {
    references_.push_back({ctx_, reference, std::move(assign)});
  }
  void DeferBinding(const json& binding, MethodBinding& target) override { bindings_.push_back({ctx_, binding, &target}); }

 private:
  struct PendingReference {
    Context ctx;
    std::string reference;
    Assign assign;
  };
  struct PendingBinding {
    Context ctx;
    json binding;
    MethodBinding* target;
  };
  struct PendingParent {
    Context ctx;
    GameObject* child;
    std::string parent;
  };

  void Fail(std::string message) { errors_.push_back(ctx_.Describe() + ": " + std::move(message)); }

  // --- objects -------------------------------------------------------------------------

  void LoadObject(const json& entry, GameObject* parent, const std::string& file, std::vector<std::string>& templates,
                  int depth) {
    Context saved = ctx_;
    ctx_ = Context(file);
    if (!entry.is_object()) {
      Fail("expected an object {\"name\": ...}, got " + KindOf(entry));
      ctx_ = saved;
      return;
    }
    if (depth > kMaxObjectDepth) {
      Fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
      ctx_ = saved;
      return;
    }
    if (entry.contains("template")) {
      LoadFromTemplate(entry, parent, file, templates, depth);
      ctx_ = saved;
      return;
    }
    if (scene_.objects().size() >= kMaxObjects) {
      if (scene_.objects().size() == kMaxObjects) Fail("more than " + std::to_string(kMaxObjects) + " objects");
      ctx_ = saved;
      return;
    }
    const json* name = entry.contains("name") ? &entry["name"] : nullptr;
    if (!name || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().find('/') != std::string::npos) {
      Fail("every object needs a \"name\": a non-empty string without '/'");
      ctx_ = saved;
      return;
    }
    GameObject& object = scene_.CreateObject(name->get<std::string>(), parent);
    ctx_.object = &object;
    ctx_.objectName = object.name();
    for (auto& [key, value] : entry.items())
      if (!kObjectKeys.contains(key)) Fail("unknown key \"" + key + "\"");
    LoadPlacement(object, entry);
    if (entry.contains("parent")) {
      if (parent)
        Fail("\"parent\" is for top-level objects; this one is already a child of \"" + parent->name() + "\"");
      else if (!entry["parent"].is_string())
        Fail("\"parent\": expected an object name or path, got " + KindOf(entry["parent"]));
      else
        parents_.push_back({ctx_, &object, entry["parent"].get<std::string>()});
    }
    if (entry.contains("components")) LoadComponents(object, entry["components"]);
    Context objectCtx = ctx_;
    if (entry.contains("children")) {
      if (!entry["children"].is_array())
        Fail("\"children\": expected a list of objects, got " + KindOf(entry["children"]));
      else
        for (const json& child : entry["children"]) {
          LoadObject(child, &object, file, templates, depth + 1);
          ctx_ = objectCtx;
        }
    }
    ctx_ = saved;
  }

  void LoadPlacement(GameObject& object, const json& entry) {
    if (entry.contains("tag")) {
      if (entry["tag"].is_string())
        object.SetTag(entry["tag"].get<std::string>());
      else
        Fail("\"tag\": expected a string, got " + KindOf(entry["tag"]));
    }
    if (entry.contains("active")) {
      if (entry["active"].is_boolean())
        object.SetActive(entry["active"].get<bool>());
      else
        Fail("\"active\": expected a boolean, got " + KindOf(entry["active"]));
    }
    float v[3];
    if (entry.contains("position")) {
      if (detail::ReadNumbers(entry["position"], v, 3))
        object.transform().SetLocalPosition({v[0], v[1], v[2]});
      else
        Fail("\"position\": expected [x, y, z], got " + entry["position"].dump());
    }
    if (entry.contains("rotation")) {
      if (detail::ReadNumbers(entry["rotation"], v, 3))
        object.transform().SetLocalRotation(Quat::Euler({v[0], v[1], v[2]}));
      else
        Fail("\"rotation\": expected Euler angles [x, y, z] in degrees, got " + entry["rotation"].dump());
    }
    if (entry.contains("rect")) LoadRect(object, entry["rect"]);
  }

  void LoadRect(GameObject& object, const json& rect) {
    if (!rect.is_object()) {
      Fail("\"rect\": expected {\"anchor\", \"pos\", \"size\"}, got " + KindOf(rect));
      return;
    }
    RectTransform r;
    bool sized = false;
    for (auto& [key, value] : rect.items()) {
      float v[2];
      if (key == "anchor") {
        auto anchor = value.is_string() ? ParseAnchor(value.get<std::string>()) : std::nullopt;
        if (anchor)
          r.anchor = *anchor;
        else
          Fail("\"rect\": anchor must be one of center, top, bottom, left, right, top-left, top-right, "
               "bottom-left, bottom-right, stretch; got " + value.dump());
      } else if (key == "pos" && detail::ReadNumbers(value, v, 2)) {
        r.pos = {v[0], v[1]};
      } else if (key == "size" && detail::ReadNumbers(value, v, 2)) {
        r.size = {v[0], v[1]};
        sized = true;
      } else if (key == "pos" || key == "size") {
        Fail("\"rect\": " + key + " must be [x, y], got " + value.dump());
      } else {
        Fail("\"rect\": unknown key \"" + key + "\"");
      }
    }
    if (r.anchor == Anchor::Stretch && !sized) r.size = {0, 0};
    object.SetRect(r);
  }

  void LoadComponents(GameObject& object, const json& components) {
    if (!components.is_array()) {
      Fail("\"components\": expected a list, got " + KindOf(components));
      return;
    }
    for (const json& spec : components) {
      ctx_.component.clear();
      ctx_.field.clear();
      ctx_.index = -1;
      if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
        Fail("every component needs a \"type\": a component or script class name");
        continue;
      }
      std::string type = spec["type"].get<std::string>();
      const ComponentInfo* info = ComponentRegistry::Instance().Find(type);
      if (!info || !info->described || !info->create) {
        Fail("unknown component \"" + type + "\"");
        continue;
      }
      ctx_.component = type;
      std::unique_ptr<Component> component = info->create();
      Component& c = *component;
      object.Attach(std::move(component), type);
      for (auto& [key, value] : spec.items()) {
        if (key == "type") continue;
        ctx_.field = key;
        ctx_.index = -1;
        if (key == "enabled") {
          if (value.is_boolean())
            c.SetEnabled(value.get<bool>());
          else
            Fail("expected a boolean, got " + KindOf(value));
          continue;
        }
        const FieldInfo* field = info->FindField(key);
        if (!field) {
          ctx_.field.clear();
          Fail("unknown field \"" + key + "\"" + (info->fields.empty() ? "" : " (fields: " + info->FieldNames() + ")"));
          continue;
        }
        field->load(c, value, *this);
      }
      ctx_.field.clear();
      ctx_.index = -1;
    }
    ctx_.component.clear();
  }

  // --- templates -------------------------------------------------------------------------

  void LoadFromTemplate(const json& entry, GameObject* parent, const std::string& file,
                        std::vector<std::string>& templates, int depth) {
    if (entry.contains("name") && entry["name"].is_string()) ctx_.objectName = entry["name"].get<std::string>();
    const json& ref = entry["template"];
    if (!ref.is_string() || !IsSafeRelativePath(ref.get<std::string>())) {
      Fail("\"template\": expected a path inside the scene folder, got " + ref.dump());
      return;
    }
    std::filesystem::path path = std::filesystem::path(ref.get<std::string>()).lexically_normal();
    std::string display = DisplayName(sceneDir_, path);
    for (const std::string& open : templates)
      if (open == display) {
        std::string chain;
        for (const std::string& t : templates) chain += t + " -> ";
        Fail("template cycle: " + chain + display);
        return;
      }
    const json* loaded = LoadTemplate(path, display);
    if (!loaded) return;
    json params = loaded->contains("params") ? (*loaded)["params"] : json::object();
    if (!params.is_object()) {
      Fail(display + ": \"params\": expected an object of default values");
      return;
    }
    if (entry.contains("params")) {
      if (!entry["params"].is_object()) {
        Fail("\"params\": expected an object of values, got " + KindOf(entry["params"]));
        return;
      }
      for (auto& [key, value] : entry["params"].items()) params[key] = value;
    }
    std::set<std::string> missing;
    json object = SubstituteObject(*loaded, params, missing, "params");
    if (expanded_ > kMaxExpandedBytes) {
      // Once: every later use of a template fails the same way.
      if (!reportedExpansion_)
        Fail("templates make this scene bigger than a scene may be (more than " + std::to_string(kMaxExpandedBytes) +
             " bytes once expanded)");
      reportedExpansion_ = true;
      return;
    }
    for (const std::string& key : missing) Fail(display + ": template parameter \"" + key + "\" is not given");
    if (!missing.empty()) return;
    // A template built on another template hands its parameters down the chain,
    // so a truck file can be a table of values for the shared truck template.
    if (object.contains("template")) object["params"] = params;
    for (auto& [key, value] : entry.items()) {
      if (key == "template" || key == "params") continue;
      if (key == "components" || key == "children") {
        if (!value.is_array()) {
          Fail("\"" + key + "\": expected a list, got " + KindOf(value));
          continue;
        }
        json& list = object[key];
        if (!list.is_array()) list = json::array();
        for (const json& item : value) list.push_back(item);
      } else {
        object[key] = value;
      }
    }
    templates.push_back(display);
    LoadObject(object, parent, display + " (from " + file + ")", templates, depth + 1);
    templates.pop_back();
  }

  const json* LoadTemplate(const std::filesystem::path& path, const std::string& display) {
    if (auto it = templateCache_.find(display); it != templateCache_.end()) return &it->second;
    std::string text, error;
    json parsed;
    if (!ReadFile(sceneDir_ / path, text, error) || !ParseJson(text, parsed, error)) {
      Fail("template " + display + ": " + (error == "no such scene file" ? "no such file" : error));
      return nullptr;
    }
    if (!parsed.is_object()) {
      Fail("template " + display + ": expected one object, got " + KindOf(parsed));
      return nullptr;
    }
    return &templateCache_.emplace(display, std::move(parsed)).first->second;
  }

  // Replaces "${KEY}" in strings: a string that is exactly "${KEY}" takes the
  // value itself (of any type), a longer one gets its text. Every copy counts
  // towards kMaxExpandedBytes; past it the result is cut short (expanded_ tells).
  json Substitute(const json& value, const json& params, std::set<std::string>& missing) {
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
      std::string key = text.substr(2, text.size() - 3);
      if (params.contains(key)) {
        expanded_ += JsonSize(params[key]);
        return expanded_ > kMaxExpandedBytes ? json() : params[key];
      }
      missing.insert(key);
      return value;
    }
    std::string out;
    size_t at = 0;
    while (expanded_ + out.size() <= kMaxExpandedBytes) {
      size_t open = text.find("${", at);
      if (open == std::string::npos) break;
      size_t close = text.find('}', open);
      if (close == std::string::npos) break;
      std::string key = text.substr(open + 2, close - open - 2);
      out += text.substr(at, open - at);
      if (params.contains(key))
        out += params[key].is_string() ? params[key].get<std::string>() : params[key].dump();
      else
        missing.insert(key);
      at = close + 1;
    }
    out += text.substr(at);
    expanded_ += out.size() + 2;
    return out;
  }

  // Substitute for an object, leaving out the key `skip` (a template's own
  // "params", which are no part of the object it makes).
  json SubstituteObject(const json& value, const json& params, std::set<std::string>& missing,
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

  // About the size of `value` written as JSON, counted the way Substitute counts.
  static size_t JsonSize(const json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>().size() + 2;
    size_t size = value.is_structured() ? 2 : 8;
    if (value.is_object())
      for (auto& [key, item] : value.items()) size += key.size() + 4 + JsonSize(item);
    else if (value.is_array())
      for (const json& item : value) size += 1 + JsonSize(item);
    return size;
  }

  // --- references ------------------------------------------------------------------------

  // The object that `reference` names, seen from `from`; nullptr with `error` set.
  GameObject* Resolve(const std::string& reference, GameObject* from, std::string& error) {
    if (reference.empty()) {
      error = "empty object reference";
      return nullptr;
    }
    if (reference == "." || reference == ".." || reference.starts_with("./") || reference.starts_with("../"))
      return ResolveRelative(reference, from, error);
    if (reference.find('/') != std::string::npos) {
      if (GameObject* o = scene_.Find(reference)) return o;
      error = "no object at path \"" + reference + "\"";
      return nullptr;
    }
    auto found = scene_.FindAll(reference);
    if (found.size() == 1) return found[0];
    error = found.empty() ? "no object \"" + reference + "\" in the scene"
                          : "object name \"" + reference + "\" is not unique (" + std::to_string(found.size()) +
                                " objects); use a path";
    return nullptr;
  }

  GameObject* ResolveRelative(const std::string& reference, GameObject* from, std::string& error) {
    GameObject* at = from;
    size_t start = 0;
    while (at && start <= reference.size()) {
      size_t slash = reference.find('/', start);
      std::string part = reference.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (part == "..") {
        at = at->parent();
      } else if (part != "." && !part.empty()) {
        GameObject* next = nullptr;
        for (GameObject* child : at->children())
          if (child->name() == part) next = child;
        at = next;
      }
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    if (!at) error = "no object at \"" + reference + "\" from \"" + (from ? from->path() : std::string("?")) + "\"";
    return at;
  }

  void ResolveParents() {
    for (PendingParent& p : parents_) {
      ctx_ = p.ctx;
      std::string error;
      GameObject* parent = Resolve(p.parent, nullptr, error);
      if (!parent) {
        Fail("\"parent\": " + error);
        continue;
      }
      bool cycle = false;
      for (GameObject* up = parent; up; up = up->parent()) cycle = cycle || up == p.child;
      if (cycle) {
        Fail("\"parent\": \"" + p.parent + "\" is this object or one of its children");
        continue;
      }
      // The placement in the file is relative to the parent.
      Vec3 position = p.child->transform().localPosition();
      Quat rotation = p.child->transform().localRotation();
      p.child->SetParent(parent);
      p.child->transform().SetLocalPosition(position);
      p.child->transform().SetLocalRotation(rotation);
    }
  }

  void ResolveReferences() {
    for (PendingReference& r : references_) {
      ctx_ = r.ctx;
      std::string error;
      GameObject* target = Resolve(r.reference, r.ctx.object, error);
      if (!target) {
        Fail(error);
        continue;
      }
      if (auto problem = r.assign(*target)) Fail(*problem);
    }
    for (PendingBinding& b : bindings_) {
      ctx_ = b.ctx;
      ResolveBinding(b.binding, *b.target);
    }
  }

  void ResolveBinding(const json& spec, MethodBinding& binding) {
    for (auto& [key, value] : spec.items())
      if (!kBindingKeys.contains(key)) Fail("unknown key \"" + key + "\" in a binding (keys: target, class, method, arg)");
    if (!spec.contains("target") || !spec["target"].is_string() || !spec.contains("method") ||
        !spec["method"].is_string()) {
      Fail("a binding needs \"target\" (an object) and \"method\" (a method name)");
      return;
    }
    std::string error;
    GameObject* target = Resolve(spec["target"].get<std::string>(), ctx_.object, error);
    if (!target) {
      Fail(error);
      return;
    }
    std::string method = spec["method"].get<std::string>();
    Component* component = nullptr;
    const MethodInfo* info = nullptr;
    if (spec.contains("class")) {
      if (!spec["class"].is_string()) {
        Fail("\"class\": expected a script class name");
        return;
      }
      std::string cls = spec["class"].get<std::string>();
      component = target->FindComponent(cls);
      if (!component) {
        Fail("object \"" + target->name() + "\" has no " + cls);
        return;
      }
      info = component->info()->FindMethod(method);
      if (!info) {
        Fail("method \"" + method + "\" is not a method of " + cls);
        return;
      }
    } else {
      std::vector<Component*> scripts, candidates;
      for (auto& c : target->components()) {
        if (c->info()->isScript) scripts.push_back(c.get());
        if (c->info()->FindMethod(method)) candidates.push_back(c.get());
      }
      if (candidates.empty()) {
        if (scripts.empty())
          Fail("object \"" + target->name() + "\" has no script with method \"" + method + "\"");
        else
          Fail("method \"" + method + "\" is not a method of " + ListTypes(scripts));
        return;
      }
      if (candidates.size() > 1) {
        Fail("method \"" + method + "\" is on several components of \"" + target->name() + "\" (" +
             ListTypes(candidates) + "); give \"class\"");
        return;
      }
      component = candidates[0];
      info = component->info()->FindMethod(method);
    }
    std::optional<MethodArg> arg = ReadArg(spec, *info, component->typeName());
    if (!arg) return;
    binding.target = component;
    binding.method = info;
    binding.arg = *arg;
  }

  static std::string ListTypes(const std::vector<Component*>& components) {
    std::string names;
    for (Component* c : components) names += (names.empty() ? "" : " or ") + std::string(c->typeName());
    return names;
  }

  std::optional<MethodArg> ReadArg(const json& spec, const MethodInfo& method, std::string_view cls) {
    MethodArg arg;
    arg.kind = method.arg;
    std::string what = "method \"" + method.name + "\" of " + std::string(cls) + " takes " +
                       std::string(ArgKindName(method.arg));
    if (!spec.contains("arg")) {
      if (method.arg == ArgKind::None) return arg;
      Fail(what + ", none given");
      return std::nullopt;
    }
    const json& a = spec["arg"];
    switch (method.arg) {
      case ArgKind::None: Fail(what + ", got " + a.dump()); return std::nullopt;
      case ArgKind::Int:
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
        if (a.is_number()) {
          Fail(what + " " + detail::FloatRange() + ", got " + a.dump());
          return std::nullopt;
        }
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
    Fail(what + ", got " + KindOf(a));
    return std::nullopt;
  }

  std::filesystem::path sceneDir_;
  Scene& scene_;
  Context ctx_;
  std::vector<std::string> errors_;
  std::vector<PendingReference> references_;
  std::vector<PendingBinding> bindings_;
  std::vector<PendingParent> parents_;
  std::map<std::string, json> templateCache_;
  size_t expanded_ = 0;  // bytes that templates have added to the scene so far
  bool reportedExpansion_ = false;
};

// `name` names the scene; empty: the file's own "name".
SceneLoadResult BuildFromJson(World& world, const std::filesystem::path& sceneDir, const std::string& display,
                              const json& root, int buildIndex, std::string name) {
  if (name.empty() && root.is_object() && root.contains("name") && root["name"].is_string())
    name = root["name"].get<std::string>();
  auto scene = std::make_unique<Scene>(world, name, buildIndex);
  SceneBuilder builder(sceneDir, *scene);
  builder.Build(root, display);
  SceneLoadResult result;
  result.errors = builder.TakeErrors();
  if (result.errors.empty()) result.scene = std::move(scene);
  return result;
}

SceneLoadResult LoadText(World& world, const std::filesystem::path& sceneDir, const std::string& displayName,
                         const std::string& text, int buildIndex, std::string name) {
  json root;
  std::string error;
  if (!ParseJson(text, root, error)) return {nullptr, {displayName + ": " + error}};
  return BuildFromJson(world, sceneDir, displayName, root, buildIndex, std::move(name));
}

SceneLoadResult LoadFile(World& world, const std::filesystem::path& sceneDir, const std::filesystem::path& file,
                         int buildIndex, std::string name) {
  std::string display = DisplayName(sceneDir, file);
  if (!IsSafeRelativePath(file)) return {nullptr, {display + ": a scene file must lie inside the scene folder"}};
  std::string text, error;
  if (!ReadFile(sceneDir / file, text, error)) return {nullptr, {display + ": " + error}};
  return LoadText(world, sceneDir, display, text, buildIndex, std::move(name));
}

}  // namespace

bool IsSafeRelativePath(const std::filesystem::path& path) {
  if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

SceneLoadResult LoadSceneText(World& world, const std::filesystem::path& sceneDir, const std::string& displayName,
                              const std::string& text, int buildIndex) {
  return LoadText(world, sceneDir, displayName, text, buildIndex, "");
}

SceneLoadResult LoadSceneFile(World& world, const std::filesystem::path& sceneDir, const std::filesystem::path& file,
                              int buildIndex) {
  return LoadFile(world, sceneDir, file, buildIndex, "");
}

SceneLoadResult LoadSceneFile(World& world, const BuildList& buildList, int buildIndex) {
  const BuildEntry& entry = buildList.scenes.at(size_t(buildIndex));
  return LoadFile(world, buildList.sceneDir, entry.file, buildIndex, entry.name);
}

std::vector<std::string> CheckScenes(const BuildList& buildList) {
  std::vector<std::string> errors;
  for (size_t i = 0; i < buildList.scenes.size(); ++i) {
    TestServices services;
    World scratch(std::move(services.services), buildList);
    SceneLoadResult result = LoadSceneFile(scratch, buildList, int(i));
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
  }
  return errors;
}

}  // namespace engine
