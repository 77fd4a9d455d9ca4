// Components of every class the game registers, with any values in their
// fields, built by the loader's third stage from a draft made of the input.
// The input is JSON: a list of components, each an object whose "type" is a
// class name or a number (the number picks one of the registered classes, so
// that every class is within reach), and whose other keys are field names or
// numbers (a number picks one of the class's fields). Building ends with the
// objects and errors at their places, never with a crash; every link it notes
// belongs to an object it built. The links are then resolved, as a load would.

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Scene.h"
#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/core/ComponentInfo.h"
#include "platform/scene/ErrorContext.h"
#include "platform/scene/LinkResolver.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/scene/SceneReader.h"

namespace {

constexpr const char* kFileName = "fuzz.json";

bool Built(const engine::Scene& scene, const engine::GameObject* object) {
  for (const auto& o : scene.objects())
    if (o.get() == object) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> kClasses = engine::ComponentRegistry::Instance().Names();
  auto root = engine::SceneReader::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!root || !root->is_array() || kClasses.empty()) return 0;

  engine::SceneDraft draft;
  std::deque<std::string> names;  // what the draft's views point at
  engine::ObjectDraft object;
  object.name = "Fuzzed";
  object.file = kFileName;
  for (const nlohmann::json& entry : *root) {
    if (!entry.is_object()) continue;
    const nlohmann::json* type = entry.contains("type") ? &entry["type"] : nullptr;
    std::string_view typeName;
    if (type && type->is_number_unsigned())
      typeName = kClasses[type->get<uint64_t>() % kClasses.size()];
    else if (type && type->is_string())
      typeName = type->get_ref<const std::string&>();
    else
      continue;
    const engine::ComponentInfo* info = engine::ComponentRegistry::Instance().Find(typeName);
    engine::ComponentDraft component{typeName, draft.fields.size(), 0};
    for (auto& [key, value] : entry.items()) {
      if (key == "type") continue;
      std::string_view field = key;
      if (info && !info->fields.empty() && !key.empty() && key.find_first_not_of("0123456789") == std::string::npos &&
          key.size() < 9)
        field = info->fields[std::stoul(key) % info->fields.size()].name;
      draft.fields.push_back({names.emplace_back(field), &value});
      ++component.fieldCount;
    }
    object.components.push_back(component);
  }
  draft.objects.push_back(std::move(object));

  app::StandInServices services;
  engine::World world(std::move(services.services));
  engine::Scene scene(world, "fuzz", -1);
  engine::ErrorContext errors(kFileName);
  engine::SceneLinks links = engine::ObjectBuilder::Build(draft, scene, errors);
  if (scene.objects().size() != 1) std::abort();
  for (const auto& link : links.references)
    if (!Built(scene, link.holder) || link.place.file != kFileName) std::abort();
  for (const auto& link : links.bindings)
    if (!Built(scene, link.holder) || !link.binding || !link.entry) std::abort();
  engine::LinkResolver::Resolve(scene, links, errors);
  for (const std::string& error : errors.TakeErrors())
    if (error.rfind(std::string(kFileName) + ": object \"Fuzzed\"", 0) != 0) std::abort();
  return 0;
}
