// Objects, parents, references and bindings of any names, resolved by the
// loader's last stage. The input is JSON:
//   { "objects": [ [NAME, PARENT, CLASS], ... ],   PARENT: the index of an
//                                                  earlier object, or -1
//     "parents": [ [CHILD, REFERENCE], ... ],      flat entries' "parent"
//     "references": [ [HOLDER, REFERENCE], ... ],
//     "bindings": [ [HOLDER, BINDING], ... ] }     BINDING: a binding's JSON
// where CLASS is a number that picks a registered class with methods for the
// object to carry. Resolving ends with errors at their places, never with a
// crash; every object it finds belongs to the scene, and no object ends up
// its own ancestor.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/core/ComponentInfo.h"
#include "platform/scene/ErrorContext.h"
#include "platform/scene/LinkResolver.h"
#include "platform/core/MethodBinding.h"
#include "platform/scene/SceneReader.h"

namespace {

constexpr const char* kFileName = "fuzz.json";
constexpr size_t kMostObjects = 256;

// The registered classes that a scene can build and that have methods to bind.
std::vector<const engine::ComponentInfo*> BindableClasses() {
  std::vector<const engine::ComponentInfo*> classes;
  for (const std::string& name : engine::ComponentRegistry::Instance().Names())
    if (auto info = engine::ComponentRegistry::Instance().FindBuildable(name); info && !(*info)->methods.empty())
      classes.push_back(*info);
  return classes;
}

const nlohmann::json& ListOf(const nlohmann::json& root, const char* key) {
  static const nlohmann::json kNone = nlohmann::json::array();
  auto it = root.find(key);
  return it != root.end() && it->is_array() ? *it : kNone;
}

// An object of `objects` picked by a number, or nullptr.
engine::GameObject* Pick(const std::vector<engine::GameObject*>& objects, const nlohmann::json& index) {
  if (!index.is_number_unsigned() || objects.empty()) return nullptr;
  return objects[index.get<uint64_t>() % objects.size()];
}

bool Pair(const nlohmann::json& item) { return item.is_array() && item.size() == 2; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<const engine::ComponentInfo*> kClasses = BindableClasses();
  auto root = engine::SceneReader::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!root || !root->is_object()) return 0;

  app::StandInServices services;
  engine::World world(std::move(services.services));
  engine::Scene scene(world, "fuzz", -1);
  std::vector<engine::GameObject*> objects;
  for (const nlohmann::json& item : ListOf(*root, "objects")) {
    if (!item.is_array() || item.size() != 3 || !item[0].is_string() || objects.size() == kMostObjects) continue;
    engine::GameObject* parent = item[1].is_number_integer() && item[1].get<int64_t>() >= 0 ? Pick(objects, item[1]) : nullptr;
    engine::GameObject& object = scene.CreateObject(item[0].get<std::string>(), parent);
    if (item[2].is_number_unsigned() && !kClasses.empty()) {
      const engine::ComponentInfo& info = *kClasses[item[2].get<uint64_t>() % kClasses.size()];
      object.Attach(info.create(), info);
    }
    objects.push_back(&object);
  }

  engine::ErrorPlace place;
  place.file = kFileName;
  engine::SceneLinks links;
  std::vector<engine::GameObject*> found;
  for (const nlohmann::json& item : ListOf(*root, "parents"))
    if (Pair(item) && item[1].is_string())
      if (engine::GameObject* child = Pick(objects, item[0]))
        links.parents.push_back({place, child, item[1].get_ref<const std::string&>()});
  for (const nlohmann::json& item : ListOf(*root, "references"))
    if (Pair(item) && item[1].is_string())
      links.references.push_back({place, Pick(objects, item[0]), item[1].get<std::string>(),
                                  [&found](engine::GameObject& o) -> engine::Expected<void> {
                                    found.push_back(&o);
                                    return {};
                                  }});
  std::vector<engine::MethodBinding> bindings(ListOf(*root, "bindings").size());
  size_t next = 0;
  for (const nlohmann::json& item : ListOf(*root, "bindings"))
    if (Pair(item) && item[1].is_object()) links.bindings.push_back({place, Pick(objects, item[0]), &item[1], &bindings[next++]});

  engine::ErrorContext errors(kFileName);
  engine::LinkResolver::Resolve(scene, links, errors);
  for (engine::GameObject* o : found)
    if (std::find(objects.begin(), objects.end(), o) == objects.end()) std::abort();
  for (engine::GameObject* o : objects) {
    size_t steps = 0;
    for (engine::GameObject* up = o->parent(); up; up = up->parent())
      if (up == o || ++steps > objects.size()) std::abort();
  }
  for (const engine::MethodBinding& binding : bindings)
    if (binding.method && (!binding.target || std::find(objects.begin(), objects.end(), &binding.target->gameObject()) == objects.end()))
      std::abort();
  for (const std::string& error : errors.TakeErrors())
    if (error.rfind(std::string(kFileName) + ": ", 0) != 0) std::abort();
  return 0;
}
