/*
 * Owns a scene's objects in creation order, links them into a tree and looks them up. The tree
 * itself is raw pointers between objects, while objects_ alone holds ownership. Lookups pass over
 * objects that are no longer alive, though these may still be in the list.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/World.h"

namespace engine {

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> result;
  for (auto& o : objects_)
    if (!o->parent() && o->alive()) result.push_back(o.get());
  return result;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(world_, world_, *this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  }
  // Follows the parent link, so that the world meets the object already in its place in the tree.
  if (live_) world_.OnActiveChanged(object);
  return object;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  if (nameOrPath.find('/') == std::string_view::npos) {
    auto found = FindAll(nameOrPath);
    // A plain name is matched at any depth, whereas a path has to begin at a root.
    return found.size() == 1 ? found[0] : nullptr;
  }
  return FindPath(roots(), nameOrPath);
}

GameObject* Scene::FindPath(const std::vector<GameObject*>& roots, std::string_view path) {
  // A root's name, then child names; nothing where a level has two objects
  // of the name asked for.
  const std::vector<GameObject*>* level = &roots;
  GameObject* current = nullptr;
  size_t start = 0;
  // With `<=`, a path ending in a slash gets one more pass: for "A/" start becomes 2, the length,
  // and the empty part matches only a child with an empty name.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    GameObject* next = nullptr;
    for (GameObject* candidate : *level)
      if (candidate->alive() && candidate->name() == part) {
        if (next) return nullptr;  // two siblings of that name
        next = candidate;
      }
    if (!next) return nullptr;
    current = next;
    level = &current->children();
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return current;
}

std::vector<GameObject*> Scene::FindAll(std::string_view name) const {
  std::vector<GameObject*> found;
  for (auto& o : objects_)
    if (o->alive() && o->name() == name) found.push_back(o.get());
  return found;
}

}  // namespace engine
