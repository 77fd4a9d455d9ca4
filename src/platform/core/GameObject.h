#pragma once
// GameObject: a named node of a scene with a tag, an own active flag, a parent,
// children, a placement and components.
//
// Objects belong to their scene (or to the world's surviving set after
// DontDestroyOnLoad); scripts keep Ref<GameObject> handles. An object is active in
// the hierarchy when it and all its parents are active; only then do its
// components get life-cycle steps.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/PictureChanges.h"
#include "platform/core/Ref.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"

namespace engine {

class ObjectHost;
class Scene;
class World;

class GameObject final : public Object {
 public:
  // `host` is `world` as the object model sees it (ObjectHost.h).
  GameObject(World& world, ObjectHost& host, Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activates or deactivates the object; its components and those of its
  // children get OnEnable/Awake or OnDisable at once, as their state changes.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  // The child at `index`, or nullptr.
  GameObject* GetChild(int index) const;
  // "Root/Child/Grandchild" from the scene root.
  std::string path() const;
  // Moves this object under `parent` (nullptr: to the scene root), keeping its
  // world placement.
  void SetParent(GameObject* parent);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const std::optional<RectTransform>& rect() const { return rect_; }
  void SetRect(std::optional<RectTransform> rect) {
    rect_ = rect;
    PictureChanges::Mark();
  }
  // Hides a canvas element from drawing and touches without deactivating it
  // (RectTransform::covered); nothing for an object off the canvas.
  void SetCovered(bool covered) {
    if (!rect_ || rect_->covered == covered) return;
    rect_->covered = covered;
    PictureChanges::Mark();
  }

  Scene& scene() const { return *scene_; }
  World& world() const { return *world_; }
  ObjectHost& host() const { return *host_; }

  // Something wants to hear of every change of this object's world placement,
  // its own moves and its parents' (the physics world, for a static collider on
  // it): +1 starts watching, -1 ends it. Objects nobody watches pay nothing.
  void WatchPlacement(int delta);
  // Watchers of this object and of the objects under it.
  int placementWatchers() const { return placementWatchers_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  // The first live component whose type name is `typeName`.
  Component* FindComponent(std::string_view typeName) const;

  // Adds a component built in code (scenes add theirs through the loader).
  template <class T>
  T& AddComponent() {
    auto owned = std::make_unique<T>();
    T& c = *owned;
    Attach(std::move(owned), T::kTypeName);
    return c;
  }
  // Adds `component`, known to scenes as `typeName`. On a live object its
  // Awake/OnEnable run at once when the object is active. Its frame steps are
  // those of T, so T must be its own class, not a base of it: a step that only
  // the derived class has would never run.
  template <class T>
    requires std::is_base_of_v<Component, T>
  void Attach(std::unique_ptr<T> component, std::string_view typeName) {
    if (typeid(*component) != typeid(T)) ThrowAttachedThroughBase(typeName);
    AttachWithSteps(std::move(component), typeName, FrameStepsOf<T>());
  }
  // The same for a component of a class whose registered info is at hand (the
  // scene loader's, which has just looked it up and built one of its class).
  void Attach(std::unique_ptr<Component> component, const ComponentInfo& info);

 private:
  friend class World;
  friend class Scene;
  friend class Transform;

  void AttachWithSteps(std::unique_ptr<Component> component, std::string_view typeName, FrameSteps steps);
  void Attach(std::unique_ptr<Component> component, const ComponentInfo& info, FrameSteps steps);
  [[noreturn]] static void ThrowAttachedThroughBase(std::string_view typeName);

  World* world_;
  ObjectHost* host_;
  Scene* scene_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // kept up to date by the world
  bool destroying_ = false;
  int placementWatchers_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_;
  std::optional<RectTransform> rect_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
