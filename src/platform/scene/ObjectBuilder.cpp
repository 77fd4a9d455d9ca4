#include "platform/scene/ObjectBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/scene/ComponentInfo.h"

namespace engine {

using nlohmann::json;

SceneLinks ObjectBuilder::Build(const SceneDraft& draft, Scene& scene, ErrorContext& errors) {
  ObjectBuilder builder(scene, errors);
  for (const ObjectDraft& object : draft.objects) builder.BuildObject(object, draft, nullptr);
  return std::move(builder.links_);
}

void ObjectBuilder::BuildObject(const ObjectDraft& draft, const SceneDraft& scene, GameObject* parent) {
  ErrorScope at(errors_);
  at.File(draft.file).Object(draft.name);
  GameObject& object = scene_.CreateObject(std::string(draft.name), parent);
  if (draft.tag) object.SetTag(std::string(*draft.tag));
  if (draft.active) object.SetActive(*draft.active);
  if (draft.position) object.transform().SetLocalPosition(*draft.position);
  if (draft.rotation) object.transform().SetLocalRotation(*draft.rotation);
  if (draft.rect) object.SetRect(*draft.rect);
  if (draft.parent) links_.parents.push_back({errors_.place(), &object, *draft.parent});
  object_ = &object;
  for (const ComponentDraft& component : draft.components) BuildComponent(object, component, scene);
  for (const ObjectDraft& child : draft.children) BuildObject(child, scene, &object);
}

void ObjectBuilder::BuildComponent(GameObject& object, const ComponentDraft& draft, const SceneDraft& scene) {
  ErrorScope at(errors_);
  Expected<const ComponentInfo*> info = ComponentRegistry::Instance().FindBuildable(draft.type);
  if (!info) {
    errors_.Fail(info.error());
    return;
  }
  at.Component(draft.type);
  std::unique_ptr<Component> owned = (*info)->create();
  Component& component = *owned;
  object.Attach(std::move(owned), draft.type);
  for (size_t i = draft.firstField; i < draft.firstField + draft.fieldCount; ++i) {
    const auto& [key, value] = scene.fields[i];
    at.Field(key);
    if (key == "enabled") {
      if (value->is_boolean())
        component.SetEnabled(value->get<bool>());
      else
        errors_.Fail("expected a boolean, got " + KindOf(*value));
      continue;
    }
    const FieldInfo* field = (*info)->FindField(key);
    if (!field) {
      at.Field({});
      std::string names = (*info)->fields.empty() ? std::string() : " (fields: " + (*info)->FieldNames() + ")";
      errors_.Fail("unknown field \"" + std::string(key) + "\"" + names);
      continue;
    }
    field->load(component, *value, *this);
  }
}

void ObjectBuilder::DeferReference(const std::string& reference, Assign assign) {
  links_.references.push_back({errors_.place(), object_, reference, std::move(assign)});
}

void ObjectBuilder::DeferBinding(const json& binding, MethodBinding& target) {
  links_.bindings.push_back({errors_.place(), object_, &binding, &target});
}

}  // namespace engine
