/*
 * Maintains the object tree, the components on each node and the node's placement, and reports
 * changes to the host. Position and rotation are stored relative to the parent and turned into
 * world values by recursing up the parents, so moving a parent carries its subtree along without
 * touching it. Watcher counts are summed up the parent chain, so a moving node learns from its own
 * count whether it or anything below it is watched.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/ComponentInfo.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/PictureChanges.h"

namespace engine {

GameObject::GameObject(World& world, ObjectHost& host, Scene& scene, std::string name)
    : world_(&world), host_(&host), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  host_->OnActiveChanged(*this);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index];
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before the parent changes, because the world placement is derived from the current
  // parent. With unrotated, unscaled parents, a child at local x 2 under x 10 is at world 12;
  // under a new parent at x 5 it is stored as local 7.
  Vec3 position = transform_.position();
  Quat rotation = transform_.rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // The watchers of this object and those under it now hear of the new parents' moves.
  for (GameObject* p = parent_; p; p = p->parent_) p->placementWatchers_ -= placementWatchers_;
  // Switched between the two walks, so the old ancestors lose this subtree's count and the new
  // ones gain it; an ancestor on both chains ends up unchanged.
  parent_ = parent;
  for (GameObject* p = parent_; p; p = p->parent_) p->placementWatchers_ += placementWatchers_;
  if (parent_) parent_->children_.push_back(this);
  transform_.SetPosition(position);
  transform_.SetRotation(rotation);
  host_->OnActiveChanged(*this);
}

void GameObject::WatchPlacement(int delta) {
  for (GameObject* o = this; o; o = o->parent_) o->placementWatchers_ += delta;
}

Component* GameObject::FindComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->alive() && c->typeName() == typeName) return c.get();
  return nullptr;
}

// The steps travel separately because a bare registry entry has them all false.
void GameObject::AttachWithSteps(std::unique_ptr<Component> component, std::string_view typeName, FrameSteps steps) {
  Attach(std::move(component), ComponentRegistry::Instance().FindOrBare(typeName), steps);
}

void GameObject::ThrowAttachedThroughBase(std::string_view typeName) {
  throw std::logic_error("a component known as \"" + std::string(typeName) +
                         "\" was attached through a base class of its own, whose frame steps may not be its own");
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentInfo& info) {
  FrameSteps steps = info.steps;
  Attach(std::move(component), info, steps);
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentInfo& info, FrameSteps steps) {
  Component& c = *component;
  c.owner_ = this;
  c.info_ = &info;
  c.steps_ = steps;
  // Moving the pointer leaves the component itself in place, so `c` stays valid for the host call,
  // which comes after owner, info and steps are set.
  components_.push_back(std::move(component));
  host_->OnAttached(c);
}

Vec3 Transform::position() const {
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* parent = owner_.parent();
  Vec3 local = parent ? parent->transform().InverseTransformPoint(world) : world;
  bool changed = !(local == localPosition_);
  localPosition_ = local;
  Moved(changed);
}

void Transform::SetRotation(Quat world) {
  const GameObject* parent = owner_.parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  Quat local = (parent ? parent->transform().rotation().Inverse() * world : world).Normalized();
  bool changed = !(local == localRotation_);
  localRotation_ = local;
  Moved(changed);
}

void Transform::Moved(bool changed) {
  if (changed) PictureChanges::MarkMoved();
  // Not tied to `changed`: a watched object reports even a set that left its local value equal.
  if (owner_.placementWatchers_ > 0) owner_.host().OnPlacementChanged(owner_);
}

}  // namespace engine
