#pragma once
// A scene: the objects of one scene file, in file order. The world holds the
// active scene and a scene of objects that survive scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class World;

class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex) : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}

  const std::string& name() const { return name_; }
  // Index in the build list; -1 for the surviving objects' scene and for scenes
  // built in code.
  int buildIndex() const { return buildIndex_; }
  World& world() const { return world_; }
  // True once the world runs it: components of a live scene get life-cycle steps.
  bool live() const { return live_; }

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> roots() const;

  // Creates an object (under `parent`, or at the root). On a live scene the
  // object takes part in the frame at once.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

  // Looks an object up by path ("Canvas/MainMenu/PlayButton", from a root) or by
  // name. A name that several live objects share finds nothing; use a path.
  GameObject* Find(std::string_view nameOrPath) const;
  std::vector<GameObject*> FindAll(std::string_view name) const;
  // The object at `path` (names from one of `roots` down), as Find reads a
  // path; for callers that look up many paths among the same roots.
  static GameObject* FindPath(const std::vector<GameObject*>& roots, std::string_view path);

 private:
  friend class World;
  World& world_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
