/*
 * Loads a build list's scenes one after another, each with fresh test services and a fresh world.
 */
#include "platform/scene/SceneCheck.h"

#include "platform/engine/TestServices.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneFolder.h"
#include "platform/scene/SceneLoader.h"

namespace engine {

std::vector<std::string> CheckScenes(const BuildList& buildList) {
  std::vector<std::string> errors;
  // The scenes share their templates, as they do in the game.
  SceneFolder folder(buildList.sceneDir);
  for (size_t i = 0; i < buildList.scenes.size(); ++i) {
    TestServices services;
    World scratch(std::move(services.services), buildList);
    SceneLoad loaded = LoadSceneFile(scratch, folder, buildList.scenes[i], int(i));
    // A failed scene does not end the run. One that loads is dropped at the end of its turn,
    // before its world.
    if (!loaded) errors.insert(errors.end(), loaded.error().begin(), loaded.error().end());
  }
  return errors;
}

}  // namespace engine
