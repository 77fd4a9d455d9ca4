#pragma once
// What objects and components tell the one who runs them (the world) as they
// change: the object model lives under the engine and hears nothing of how its
// steps are run, so it reports each change through this and the world keeps its
// frame lists, physics and failure log up to date.

#include <string_view>

namespace engine {

class Component;
class GameObject;

class ObjectHost {
 public:
  virtual ~ObjectHost() = default;

  // An object's own active flag or its parent changed.
  virtual void OnActiveChanged(GameObject& object) = 0;
  virtual void OnAttached(Component& component) = 0;
  virtual void OnEnabledChanged(Component& component) = 0;
  // The placement of a watched object changed (GameObject::WatchPlacement).
  virtual void OnPlacementChanged(GameObject& object) = 0;
  // A call into `component` (its step `step`) threw `what`; the game goes on.
  virtual void ReportFailure(const Component& component, std::string_view step, std::string_view what) = 0;
};

}  // namespace engine
