#include "platform/engine/World.h"

#include <algorithm>

#include "platform/core/PictureChanges.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

World::World(Services services, BuildList buildList)
    : services_(std::move(services)),
      sequences_(time_, [this](const Behaviour& b, const std::string& what) { ReportFailure(b, "sequence", what); }),
      scenes_(*this, std::move(buildList)),
      physics_(CreateBox2DPhysics(*this)),
      survivors_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      activeScene_(std::make_unique<Scene>(*this, "", -1)) {
  // Set directly rather than through GoLive; from here on, a component attached to either scene
  // registers at once and wakes if its object is active.
  survivors_->live_ = true;
  activeScene_->live_ = true;
}

World::~World() {
  // Unload in the usual order so that components leave the physics world and
  // the runner before either goes.
  UnloadScene(*activeScene_);
  UnloadScene(*survivors_);
  // Freed here rather than by member destruction, because index_ is declared after the scenes and
  // would be gone before their components.
  activeScene_.reset();
  survivors_.reset();
}

// --- activation ---------------------------------------------------------------

void World::UpdateActiveFlags(GameObject& object, bool parentActive) {
  // activeSelf_ is kept apart from the result: under an inactive parent a child with activeSelf_
  // true gets false here, and true again once the parent is back.
  object.activeInHierarchy_ = parentActive && object.activeSelf_ && !object.destroying_;
  for (GameObject* child : object.children_) UpdateActiveFlags(*child, object.activeInHierarchy_);
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (GameObject* child : object.children_) CollectSubtree(*child, out);
}

void World::Reconcile(Component& c) {
  if (!c.alive() || c.destroying_) return;
  GameObject& o = *c.owner_;
  if (!o.scene_->live_) return;
  if (o.activeInHierarchy_ && !c.awoken_) {
    c.awoken_ = true;
    Invoke(c, "Awake", [&] { c.Awake(); });
  }
  // Worked out after Awake, which may itself disable, deactivate or destroy the component. A
  // disabled component on an active object is therefore awoken but gets no OnEnable.
  bool shouldBeLive = o.activeInHierarchy_ && c.enabled_ && c.alive() && !c.destroying_;
  if (shouldBeLive && !c.live_) {
    // Set before the call so that a nested Reconcile does not enable it twice. If OnEnable
    // switches the component off again, live_ is false below and no Start is queued.
    c.live_ = true;
    Invoke(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.started_ && !c.startQueued_ && c.live_) {
      c.startQueued_ = true;
      pendingStarts_.emplace_back(&c);
    }
  } else if (!shouldBeLive && c.live_) {
    c.live_ = false;
    Invoke(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::OnActiveChanged(GameObject& object) {
  PictureChanges::Mark();
  bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
  UpdateActiveFlags(object, parentActive);
  if (!object.scene_->live_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  std::vector<Component*> parts;
  for (GameObject* o : subtree) {
    parts.clear();
    for (auto& c : o->components_) parts.push_back(c.get());
    for (Component* c : parts) {
      Reconcile(*c);
      if (!o->activeInHierarchy_)
        if (auto* b = dynamic_cast<Behaviour*>(c)) sequences_.StopSequences(*b);
    }
  }
}

void World::OnAttached(Component& component) {
  // A component added to an object on its way out (from that object's own
  // OnDestroy, say) is born dead: it goes with its object.
  if (component.owner_->destroying_) {
    component.destroying_ = true;
    component.MarkDestroyed();
    return;
  }
  if (!component.owner_->scene_->live_) return;
  Register(component);
  Reconcile(component);
}

void World::OnPlacementChanged(GameObject& object) { physics_->PlacementChanged(object); }

void World::OnEnabledChanged(Component& component) {
  PictureChanges::Mark();
  if (component.owner_->scene_->live_) Reconcile(component);
}

void World::Register(Component& component) { index_.Add(component); }

void World::Unregister(Component& component) { index_.Remove(component); }

void World::GoLive(Scene& scene) {
  scene.live_ = true;
  for (auto& o : scene.objects_)
    if (!o->parent_) UpdateActiveFlags(*o, true);
  // The whole scene is registered before its first Awake, so a look-up made there also finds
  // components of later objects.
  for (auto& o : scene.objects_)
    for (auto& c : o->components_) Register(*c);
  // Object by object in file order; a script's Awake may already have woken a
  // later object by activating it, which Reconcile then leaves alone.
  std::vector<GameObject*> order;
  // Raw pointers, because an Awake may add objects, or move some to survivors_ through
  // DontDestroyOnLoad, while the loop below runs.
  for (auto& o : scene.objects_) order.push_back(o.get());
  std::vector<Component*> parts;
  for (GameObject* o : order) {
    if (!o->alive()) continue;
    parts.clear();
    for (auto& c : o->components_) parts.push_back(c.get());
    for (Component* c : parts) Reconcile(*c);
  }
}

// --- destruction -----------------------------------------------------------------

// Takes `objects` out of the world: OnDisable where live, then OnDestroy where
// awoken, their sequences and calls cancelled, and all of them marked dead. The
// memory stays until CollectGarbage, so callbacks still on the stack are safe.
// Those callbacks may add components and objects: the components are walked
// from a list taken before the first callback, and an object that the
// callbacks put under a dying one dies with it.
void World::Retire(const std::vector<GameObject*>& objects) {
  for (GameObject* o : objects) {
    o->destroying_ = true;
    o->activeInHierarchy_ = false;
  }
  std::vector<Component*> parts;
  for (GameObject* o : objects)
    for (auto& c : o->components_) parts.push_back(c.get());
  for (Component* c : parts)
    if (c->live_) {
      c->live_ = false;
      Invoke(*c, "OnDisable", [&] { c->OnDisable(); });
    }
  for (Component* c : parts) {
    if (c->destroying_ || !c->alive()) continue;
    c->destroying_ = true;
    if (c->awoken_) Invoke(*c, "OnDestroy", [&] { c->OnDestroy(); });
    if (auto* b = dynamic_cast<Behaviour*>(c)) sequences_.CancelAll(*b);
  }
  std::vector<GameObject*> latecomers;
  for (GameObject* o : objects)
    for (GameObject* child : o->children_)
      if (!child->destroying_) CollectSubtree(*child, latecomers);
  // No callback runs from here on: the lists can be walked as they are.
  for (GameObject* o : objects) {
    for (auto& c : o->components_) {
      Unregister(*c);
      c->MarkDestroyed();
    }
    o->MarkDestroyed();
  }
  if (!latecomers.empty()) Retire(latecomers);
}

void World::Destroy(GameObject& object) {
  if (object.destroying_) return;
  PictureChanges::Mark();
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  Retire(subtree);
  deadObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroying_ || !component.alive()) return;
  if (component.live_) {
    component.live_ = false;
    Invoke(component, "OnDisable", [&] { component.OnDisable(); });
  }
  component.destroying_ = true;
  if (component.awoken_) Invoke(component, "OnDestroy", [&] { component.OnDestroy(); });
  if (auto* b = dynamic_cast<Behaviour*>(&component)) sequences_.CancelAll(*b);
  Unregister(component);
  component.MarkDestroyed();
  deadComponents_.push_back(&component);
}

void World::CollectGarbage() {
  // Components go before objects: when a component and then its object were destroyed in one
  // frame, freeing the object first would leave `c` dangling.
  for (Component* c : deadComponents_) {
    auto& list = c->owner_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
  }
  deadComponents_.clear();
  if (!deadObjects_.empty()) {
    // A parent that is being destroyed goes too, so its child list needs no repair.
    for (GameObject* o : deadObjects_)
      if (o->parent_ && !o->parent_->destroying_) {
        auto& siblings = o->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
      }
    for (Scene* scene : {survivors_.get(), activeScene_.get()}) {
      auto& objects = scene->objects_;
      objects.erase(std::remove_if(objects.begin(), objects.end(), [](auto& o) { return o->destroying_; }), objects.end());
    }
    deadObjects_.clear();
  }
  index_.Compact();
}

void World::UnloadScene(Scene& scene) {
  // A scene on its way out takes on no new life: an object that one of its
  // OnDisable or OnDestroy steps creates in it is neither woken nor indexed,
  // and goes with the scene (its memory with the scene's).
  scene.live_ = false;
  for (;;) {
    std::vector<GameObject*> remaining;
    for (auto& o : scene.objects_)
      if (!o->destroying_) remaining.push_back(o.get());
    if (remaining.empty()) break;
    Retire(remaining);
  }
}

void World::InstallScene(std::unique_ptr<Scene> scene) {
  PictureChanges::Mark();
  UnloadScene(*activeScene_);
  // Objects destroyed earlier in the frame may sit in either scene.
  CollectGarbage();
  activeScene_ = std::move(scene);
  GoLive(*activeScene_);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == survivors_.get() || root->destroying_) return;
  Scene& from = *root->scene_;
  std::vector<GameObject*> subtree;
  CollectSubtree(*root, subtree);
  for (GameObject* o : subtree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it == from.objects_.end()) continue;
    // Ownership moves but the object's address, index entries and awoken state stay, so its
    // components get no second Awake or OnEnable.
    survivors_->objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    o->scene_ = survivors_.get();
  }
}

// --- look-ups --------------------------------------------------------------------

GameObject* World::Find(std::string_view nameOrPath) const {
  // When both scenes hold a match, the active scene's object wins.
  if (GameObject* o = activeScene_->Find(nameOrPath)) return o;
  return survivors_->Find(nameOrPath);
}

// --- events and calls --------------------------------------------------------------

void World::ReportFailure(const Component& component, std::string_view step, std::string_view what) {
  std::string object = component.owner_ ? component.owner_->name() : "?";
  log().Write("Error in " + std::string(component.typeName()) + "." + std::string(step) + " (object \"" + object +
              "\"): " + std::string(what));
}

void World::InvokeScheduled(Behaviour& owner, const std::function<void()>& call) {
  Invoke(owner, "scheduled call", call);
}

template <class Event>
void World::Deliver(GameObject& receiver, std::string_view name, Event&& event) {
  if (!receiver.activeInHierarchy_ || receiver.destroying_) return;
  std::vector<Component*> parts;
  for (auto& c : receiver.components_) parts.push_back(c.get());
  // Being awoken is enough, so disabled components hear physics events too. The test is repeated
  // before each call: once a handler destroys or deactivates the receiver, its remaining
  // components hear nothing.
  for (Component* c : parts)
    if (c->alive() && c->awoken_ && receiver.activeInHierarchy_) Invoke(*c, name, [&] { event(*c); });
}

void World::SendTriggerEnter(GameObject& r, Collider& other) {
  Deliver(r, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
}
void World::SendTriggerStay(GameObject& r, Collider& other) {
  Deliver(r, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(other); });
}
void World::SendTriggerExit(GameObject& r, Collider& other) {
  Deliver(r, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
}
void World::SendCollisionEnter(GameObject& r, Collision& collision) {
  Deliver(r, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
}
void World::SendCollisionStay(GameObject& r, Collision& collision) {
  Deliver(r, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(collision); });
}
void World::SendCollisionExit(GameObject& r, Collision& collision) {
  Deliver(r, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(collision); });
}

}  // namespace engine
