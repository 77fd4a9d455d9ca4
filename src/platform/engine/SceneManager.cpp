/*
 * Loads scenes in two stages. LoadScene only checks a request and notes its index in pending_;
 * ApplyPendingLoad later hands that index to LoadNow, which reads the scene file, installs the
 * result in the world and then tells the listeners. A load that fails returns before the install,
 * so the active scene stays.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/World.h"
#include "platform/scene/SceneFolder.h"
#include "platform/scene/SceneLoader.h"

namespace engine {

// Case matters, and of two entries with the same name the first wins.
std::optional<int> BuildList::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].name == name) return int(i);
  return std::nullopt;
}

SceneManager::SceneManager(World& world, BuildList buildList)
    : world_(world), buildList_(std::move(buildList)), folder_(std::make_unique<SceneFolder>(buildList_.sceneDir)) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(int buildIndex) {
  ++loadRequests_;
  if (buildIndex < 0 || buildIndex >= int(buildList_.scenes.size())) {
    world_.log().Write("Scene with build index " + std::to_string(buildIndex) +
                       " couldn't be loaded because it has not been added to the build list");
    return;
  }
  // A later valid request replaces this one; a refused one leaves it standing.
  pending_ = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
  if (auto index = buildList_.IndexOf(name)) {
    // This overload counts the request itself, so only the refusal below adds to loadRequests_
    // here.
    LoadScene(*index);
    return;
  }
  ++loadRequests_;
  world_.log().Write("Scene '" + std::string(name) +
                     "' couldn't be loaded because it has not been added to the build list");
}

int SceneManager::activeBuildIndex() const { return world_.activeScene().buildIndex(); }

bool SceneManager::ApplyPendingLoad() {
  if (!pending_) return false;
  int index = *pending_;
  // Cleared before the load, because an Awake in the new scene may ask for another one, and that
  // request must survive.
  pending_.reset();
  return LoadNow(index);
}

bool SceneManager::LoadNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= int(buildList_.scenes.size())) {
    world_.log().Write("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  world_.store().RetryPending();  // writes that found the disk full get another chance
  SceneLoad loaded = LoadSceneFile(world_, *folder_, buildList_.scenes[size_t(buildIndex)], buildIndex);
  if (!loaded) {
    for (const std::string& e : loaded.error()) world_.log().Write("Scene load failed: " + e);
    return false;
  }
  world_.InstallScene(std::move(*loaded));
  for (auto& listener : loadListeners_) listener(buildIndex, buildList_.scenes[buildIndex].name);
  return true;
}

}  // namespace engine
