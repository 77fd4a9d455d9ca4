#pragma once
// Component: a part of a GameObject with the engine's life-cycle steps.
//
// Engine components (sound source, camera, UI elements, colliders) and game
// scripts (which derive from Behaviour) share these steps; the frame order in
// which the world calls them is documented in Frame.h.
//
//   Awake       once, when the object is first active in the hierarchy
//   OnEnable    every time it becomes active and enabled
//   Start       once, before its first Update
//   Update / FixedUpdate / LateUpdate  every frame / fixed step / frame
//   OnDisable   every time it stops being active and enabled (deactivation,
//               destruction, scene unload)
//   OnDestroy   once, when destroyed or unloaded, if it had been awoken
//
// The world calls FixedUpdate, Update and LateUpdate only on the classes that
// declare them (FrameSteps.h); the defaults do nothing, so an override may call
// them.

#include <string>
#include <string_view>

#include "platform/core/FrameSteps.h"
#include "platform/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct ComponentInfo;
template <class T>
class Schema;
class ComponentIndex;
namespace detail {
struct ComponentBucket;
}

class Component : public Object {
 public:
  // Whether the class is a game script (a Behaviour, which says so); the
  // registry tells scripts from engine components by it.
  static constexpr bool kIsScript = false;

  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  // The class name under which scenes and play scripts know this component.
  std::string_view typeName() const;
  const ComponentInfo* info() const { return info_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Active in the hierarchy and enabled: the state in which it gets frame steps.
  bool isActiveAndEnabled() const;

  // Life-cycle and event steps; see the header comment.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnCollisionStay(Collision&) {}
  virtual void OnCollisionExit(Collision&) {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentIndex;

  GameObject* owner_ = nullptr;
  const ComponentInfo* info_ = nullptr;
  FrameSteps steps_;  // of its class, given when it is attached
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not run since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  // Where the world's index holds it (ComponentIndex.h); no bucket while it
  // takes no part in the world.
  detail::ComponentBucket* bucket_ = nullptr;
  int bucketSlot_ = -1;
  int listSlots_[4] = {-1, -1, -1, -1};  // by ComponentList
};

}  // namespace engine

// Declares the name under which a component class is known to scenes, the
// registry and play scripts. Put it first in the class body.
#define TRUCK_COMPONENT(ClassName) \
 public:                           \
  static constexpr std::string_view kTypeName = #ClassName;
