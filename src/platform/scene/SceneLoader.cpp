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
    auto& members = container.get_ref<json::object_t&>();
    return &members.insert_or_assign(std::move(key_), std::move(value)).first->second;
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

// The member `key` of `object`, if it has one.
const json* Member(const json& object, std::string_view key) {
  const auto& members = object.get_ref<const json::object_t&>();
  auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

// An object's entry as layers: the entry itself on top, under it the template
// it starts from (expanded with its parameters), under that the template that
// one starts from, and so on. A key of a higher layer hides the same key
// below; components and children add up, from the bottom layer to the top.
// The layers are read where they are, so an expanded template serves every
// use with the same parameters without a copy.
class Layers {
 public:
  explicit Layers(const json& top) : bottomUp_{&top} {}
  void PushBottom(const json& layer) { bottomUp_.insert(bottomUp_.begin(), &layer); }
  const json& bottom() const { return *bottomUp_.front(); }
  // The value of `key` in the highest layer that has it.
  const json* Find(std::string_view key) const {
    for (auto layer = bottomUp_.rbegin(); layer != bottomUp_.rend(); ++layer)
      if (const json* value = Member(**layer, key)) return value;
    return nullptr;
  }
  const std::vector<const json*>& BottomUp() const { return bottomUp_; }

 private:
  std::vector<const json*> bottomUp_;
};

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
  struct Expansion {
    json object;                    // the template's object with its parameters filled in
    std::set<std::string> missing;  // parameters it asks for that were not given
    size_t bytes = 0;               // what it adds to the scene, as Substitute counts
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
    Layers layers(entry);
    std::string objectFile = file;
    size_t chainBefore = templates.size();
    if (WithinDepth(depth) && ExpandTemplates(layers, objectFile, templates, depth))
      BuildObject(layers, parent, objectFile, templates, depth);
    templates.resize(chainBefore);
    ctx_ = saved;
  }

  bool WithinDepth(int depth) {
    if (depth <= kMaxObjectDepth) return true;
    Fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    return false;
  }

  void BuildObject(const Layers& layers, GameObject* parent, const std::string& file,
                   std::vector<std::string>& templates, int depth) {
    if (scene_.objects().size() >= kMaxObjects) {
      if (scene_.objects().size() == kMaxObjects) Fail("more than " + std::to_string(kMaxObjects) + " objects");
      return;
    }
    const json* name = layers.Find("name");
    if (!name || !name->is_string() || name->get_ref<const std::string&>().empty() ||
        name->get_ref<const std::string&>().find('/') != std::string::npos) {
      Fail("every object needs a \"name\": a non-empty string without '/'");
      return;
    }
    GameObject& object = scene_.CreateObject(name->get<std::string>(), parent);
    ctx_.object = &object;
    ctx_.objectName = object.name();
    std::set<std::string_view> unknown;
    for (const json* layer : layers.BottomUp())
      for (auto& [key, value] : layer->get_ref<const json::object_t&>())
        if (!kObjectKeys.contains(key)) unknown.insert(key);
    for (std::string_view key : unknown) Fail("unknown key \"" + std::string(key) + "\"");
    LoadPlacement(object, layers);
    if (const json* up = layers.Find("parent")) {
      if (parent)
        Fail("\"parent\" is for top-level objects; this one is already a child of \"" + parent->name() + "\"");
      else if (!up->is_string())
        Fail("\"parent\": expected an object name or path, got " + KindOf(*up));
      else
        parents_.push_back({ctx_, &object, up->get<std::string>()});
    }
    for (const json* layer : layers.BottomUp())
      if (const json* components = Member(*layer, "components")) LoadComponents(object, *components);
    Context objectCtx = ctx_;
    for (const json* layer : layers.BottomUp()) {
      const json* children = Member(*layer, "children");
      if (!children) continue;
      if (!children->is_array()) {
        Fail("\"children\": expected a list of objects, got " + KindOf(*children));
        continue;
      }
      for (const json& child : *children) {
        LoadObject(child, &object, file, templates, depth + 1);
        ctx_ = objectCtx;
      }
    }
  }

  void LoadPlacement(GameObject& object, const Layers& layers) {
    if (const json* tag = layers.Find("tag")) {
      if (tag->is_string())
        object.SetTag(tag->get<std::string>());
      else
        Fail("\"tag\": expected a string, got " + KindOf(*tag));
    }
    if (const json* active = layers.Find("active")) {
      if (active->is_boolean())
        object.SetActive(active->get<bool>());
      else
        Fail("\"active\": expected a boolean, got " + KindOf(*active));
    }
    float v[3];
    if (const json* position = layers.Find("position")) {
      if (detail::ReadNumbers(*position, v, 3))
        object.transform().SetLocalPosition({v[0], v[1], v[2]});
      else
        Fail("\"position\": expected [x, y, z], got " + position->dump());
    }
    if (const json* rotation = layers.Find("rotation")) {
      if (detail::ReadNumbers(*rotation, v, 3))
        object.transform().SetLocalRotation(Quat::Euler({v[0], v[1], v[2]}));
      else
        Fail("\"rotation\": expected Euler angles [x, y, z] in degrees, got " + rotation->dump());
    }
    if (const json* rect = layers.Find("rect")) LoadRect(object, *rect);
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
    for (const json& componentEntry : components) {
      ctx_.component.clear();
      ctx_.field.clear();
      ctx_.index = -1;
      if (!componentEntry.is_object() || !componentEntry.contains("type") || !componentEntry["type"].is_string()) {
        Fail("every component needs a \"type\": a component or script class name");
        continue;
      }
      std::string type = componentEntry["type"].get<std::string>();
      const ComponentInfo* info = ComponentRegistry::Instance().Find(type);
      if (!info || !info->described || !info->create) {
        Fail("unknown component \"" + type + "\"");
        continue;
      }
      ctx_.component = type;
      std::unique_ptr<Component> component = info->create();
      Component& c = *component;
      object.Attach(std::move(component), type);
      for (auto& [key, value] : componentEntry.items()) {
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

  // Puts under `layers` the template that its bottom layer starts from, and the
  // template that one starts from in turn, and so on. Each template counts as a
  // level of `depth`; `file` becomes the name of the innermost one, and
  // `templates` the chain of them (for cycles). False, with the reason told,
  // when one of them cannot be used.
  bool ExpandTemplates(Layers& layers, std::string& file, std::vector<std::string>& templates, int& depth) {
    const json* given = Member(layers.bottom(), "params");
    json params;
    while (const json* ref = Member(layers.bottom(), "template")) {
      if (const json* name = layers.Find("name"); name && name->is_string()) ctx_.objectName = name->get<std::string>();
      std::string display;
      const json* loaded = ResolveTemplate(*ref, templates, display);
      if (!loaded) return false;
      if (!TemplateParams(*loaded, display, given, params)) return false;
      const Expansion* expansion = Expand(display, *loaded, params);
      if (!expansion) return false;
      for (const std::string& key : expansion->missing)
        Fail(display + ": template parameter \"" + key + "\" is not given");
      if (!expansion->missing.empty()) return false;
      layers.PushBottom(expansion->object);
      templates.push_back(display);
      file = display + " (from " + file + ")";
      ctx_ = Context(file);
      if (!WithinDepth(++depth)) return false;
      // A template built on another template hands its parameters down the
      // chain, so a truck file can be a table of values for the shared truck
      // template.
      given = &params;
    }
    return true;
  }

  // The template that `ref` names, not yet in the chain `templates`; `display`
  // gets its name.
  const json* ResolveTemplate(const json& ref, const std::vector<std::string>& templates, std::string& display) {
    if (!ref.is_string() || !IsSafeRelativePath(ref.get<std::string>())) {
      Fail("\"template\": expected a path inside the scene folder, got " + ref.dump());
      return nullptr;
    }
    std::filesystem::path path = std::filesystem::path(ref.get<std::string>()).lexically_normal();
    display = DisplayName(sceneDir_, path);
    for (const std::string& open : templates)
      if (open == display) {
        std::string chain;
        for (const std::string& t : templates) chain += t + " -> ";
        Fail("template cycle: " + chain + display);
        return nullptr;
      }
    return LoadTemplate(path, display);
  }

  // The template's own "params" (its defaults) with the `given` values over
  // them, into `params`.
  bool TemplateParams(const json& loaded, const std::string& display, const json* given, json& params) {
    json merged = loaded.contains("params") ? loaded["params"] : json::object();
    if (!merged.is_object()) {
      Fail(display + ": \"params\": expected an object of default values");
      return false;
    }
    if (given) {
      if (!given->is_object()) {
        Fail("\"params\": expected an object of values, got " + KindOf(*given));
        return false;
      }
      for (auto& [key, value] : given->items()) merged[key] = value;
    }
    params = std::move(merged);
    return true;
  }

  // The template's object with `params` filled in. Every use with the same
  // parameters shares one expansion, but counts towards kMaxExpandedBytes as a
  // copy would, since every use builds its objects anew. Null, told once, past
  // that limit.
  const Expansion* Expand(const std::string& display, const json& loaded, const json& params) {
    std::string key = display + '\n' + params.dump();
    auto it = expansions_.find(key);
    if (it != expansions_.end()) {
      expanded_ += it->second.bytes;
    } else {
      size_t before = expanded_;
      Expansion expansion;
      expansion.object = SubstituteObject(loaded, params, expansion.missing, "params");
      expansion.bytes = expanded_ - before;
      // One cut short is never kept: past the limit every later use fails anyway.
      if (expanded_ <= kMaxExpandedBytes) it = expansions_.emplace(std::move(key), std::move(expansion)).first;
    }
    if (expanded_ <= kMaxExpandedBytes) return &it->second;
    // Once: every later use of a template fails the same way.
    if (!reportedExpansion_)
      Fail("templates make this scene bigger than a scene may be (more than " + std::to_string(kMaxExpandedBytes) +
           " bytes once expanded)");
    reportedExpansion_ = true;
    return nullptr;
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

  void ResolveBinding(const json& entry, MethodBinding& binding) {
    for (auto& [key, value] : entry.items())
      if (!kBindingKeys.contains(key)) Fail("unknown key \"" + key + "\" in a binding (keys: target, class, method, arg)");
    if (!entry.contains("target") || !entry["target"].is_string() || !entry.contains("method") ||
        !entry["method"].is_string()) {
      Fail("a binding needs \"target\" (an object) and \"method\" (a method name)");
      return;
    }
    std::string error;
    GameObject* target = Resolve(entry["target"].get<std::string>(), ctx_.object, error);
    if (!target) {
      Fail(error);
      return;
    }
    std::string method = entry["method"].get<std::string>();
    Component* component = nullptr;
    const MethodInfo* info = nullptr;
    if (entry.contains("class")) {
      if (!entry["class"].is_string()) {
        Fail("\"class\": expected a script class name");
        return;
      }
      std::string cls = entry["class"].get<std::string>();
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
    std::optional<MethodArg> arg = ReadArg(entry, *info, component->typeName());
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

  std::optional<MethodArg> ReadArg(const json& entry, const MethodInfo& method, std::string_view cls) {
    MethodArg arg;
    arg.kind = method.arg;
    std::string what = "method \"" + method.name + "\" of " + std::string(cls) + " takes " +
                       std::string(ArgKindName(method.arg));
    if (!entry.contains("arg")) {
      if (method.arg == ArgKind::None) return arg;
      Fail(what + ", none given");
      return std::nullopt;
    }
    const json& a = entry["arg"];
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
  // By template and parameters; a map, so that layers may point into it.
  std::map<std::string, Expansion> expansions_;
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
