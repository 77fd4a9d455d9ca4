/*
 * Builds a drafted scene in one depth-first walk, in which an object's placement and components
 * are done before its children. The builder passes itself to each field's load, so a field that
 * names another object or a method can call back into DeferReference or DeferBinding. These stamp
 * the link with the current error place and object_. A component or field that fails is reported
 * and skipped, and the walk goes on.
 */
#include "platform/scene/ObjectBuilder.h"

#include <nlohmann/json.hpp>

#include "platform/core/Echo.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/core/ComponentInfo.h"

namespace engine {

using nlohmann::json;

SceneLinks ObjectBuilder::Build(const SceneDraft& draft, Scene& scene, ErrorContext& errors) {
  ObjectBuilder builder(draft, scene, errors);
  for (const ObjectDraft& object : draft.objects) builder.BuildObject(object, nullptr);
  // A member is not moved implicitly on return, so without std::move the lists would be copied.
  return std::move(builder.links_);
}

void ObjectBuilder::BuildObject(const ObjectDraft& drafted, GameObject* parent) {
  ErrorScope at(errors_);
  at.File(drafted.file).Object(drafted.name);
  GameObject& object = scene_.CreateObject(std::string(drafted.name), parent);
  if (drafted.tag) object.SetTag(std::string(*drafted.tag));
  // Tests whether the draft gives a flag, not its value: an explicit false still reaches
  // SetActive.
  if (drafted.active) object.SetActive(*drafted.active);
  if (drafted.position) object.transform().SetLocalPosition(*drafted.position);
  if (drafted.rotation) object.transform().SetLocalRotation(*drafted.rotation);
  if (drafted.rect) object.SetRect(*drafted.rect);
  if (drafted.parent) links_.parents.push_back({errors_.place(), &object, *drafted.parent});
  // Must come after the object's creation and before its components, whose deferred links read it.
  // Building the children overwrites it, so they come last.
  object_ = &object;
  for (const ComponentDraft& component : drafted.components) BuildComponent(object, component);
  for (const ObjectDraft& child : drafted.children) BuildObject(child, &object);
}

void ObjectBuilder::BuildComponent(GameObject& object, const ComponentDraft& drafted) {
  ErrorScope at(errors_);
  Expected<const ComponentInfo*> info = ComponentRegistry::Instance().FindBuildable(drafted.type);
  if (!info) {
    errors_.Fail(info.error());
    return;
  }
  at.Component(drafted.type);
  std::unique_ptr<Component> owned = (*info)->create();
  // Taken before the move, as `owned` must not be used once Attach has been given it.
  Component& component = *owned;
  object.Attach(std::move(owned), **info);
  // The component's fields are a slice of the list that all components share: firstField 5 with
  // fieldCount 3 reads entries 5, 6 and 7.
  for (size_t i = drafted.firstField; i < drafted.firstField + drafted.fieldCount; ++i) {
    const auto& [key, value] = draft_.fields[i];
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
      // Empties the field in the error place, since the message itself quotes the unknown key.
      at.Field({});
      std::string names = (*info)->fields.empty() ? std::string() : " (fields: " + (*info)->FieldNames() + ")";
      errors_.Fail("unknown field " + Echo(key) + names);
      continue;
    }
    field->load(component, *value, *this);
  }
}

void ObjectBuilder::DeferReference(const std::string& reference, Assign assign) {
  links_.references.push_back({errors_.place(), object_, reference, std::move(assign)});
}

void ObjectBuilder::DeferBinding(const json& binding, MethodBinding& target) {
  // Keeps addresses, not copies: the JSON entry and the target must both stay where they are until
  // the bindings are resolved.
  links_.bindings.push_back({errors_.place(), object_, &binding, &target});
}

}  // namespace engine
