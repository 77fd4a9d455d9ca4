#pragma once
// The third stage of a scene load: the draft's objects built into a scene, in
// the draft's order (an entry, then its children), each with its placement and
// its components, whose fields are read by their classes' schemas (Schema.h).
// What the fields and flat entries refer to by name is only noted, with the
// place it was read at: the objects it names may come later in the file. The
// last stage (LinkResolver) resolves it.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/ErrorContext.h"
#include "platform/core/FieldLoader.h"
#include "platform/scene/SceneDraft.h"
#include "platform/scene/SceneLinks.h"

namespace engine {

class GameObject;
class Scene;

class ObjectBuilder final : public FieldLoader {
 public:
  // Builds every object of `draft` into `scene`; what cannot be built is told
  // to `errors` and left out. Returns what the objects refer to.
  static SceneLinks Build(const SceneDraft& draft, Scene& scene, ErrorContext& errors);

  // --- FieldLoader --------------------------------------------------------------
  void Error(std::string message) override { errors_.Fail(message); }
  void SetIndex(int index) override { errors_.SetIndex(index); }
  void DeferReference(const std::string& reference, Assign assign) override;
  void DeferBinding(const nlohmann::json& binding, MethodBinding& target) override;

 private:
  ObjectBuilder(const SceneDraft& draft, Scene& scene, ErrorContext& errors)
      : draft_(draft), scene_(scene), errors_(errors) {}

  void BuildObject(const ObjectDraft& drafted, GameObject* parent);
  void BuildComponent(GameObject& object, const ComponentDraft& drafted);

  const SceneDraft& draft_;
  Scene& scene_;
  ErrorContext& errors_;
  SceneLinks links_;
  GameObject* object_ = nullptr;  // the object whose components are being built
};

}  // namespace engine
