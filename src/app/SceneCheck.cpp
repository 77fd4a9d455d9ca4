/*
 * Loads the scenes of a build list one after another, each in a throwaway world, and gathers their
 * errors in build order.
 */
#include "app/SceneCheck.h"

#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/physics/BodyOverlaps.h"
#include "platform/scene/SceneFolder.h"
#include "platform/scene/SceneLoader.h"

namespace app {

std::vector<std::string> CheckScenes(const engine::BuildList& buildList) {
  std::vector<std::string> errors;
  // The scenes share their templates, as they do in the game.
  engine::SceneFolder folder(buildList.sceneDir);
  for (size_t i = 0; i < buildList.scenes.size(); ++i) {
    app::StandInServices services;
    engine::World scratch(std::move(services.services), buildList);
    engine::SceneLoad loaded = LoadSceneFile(scratch, folder, buildList.scenes[i], int(i));
    // Overlapping bodies are looked for only when the load succeeded, as there is no scene to
    // search otherwise; a failed load adds its own errors and the loop goes on to the next scene.
    std::vector<std::string> found = loaded ? engine::DescribeOverlappingBodies(engine::FindOverlappingBodies(**loaded),
                                                                                folder.DisplayName(buildList.scenes[i].file))
                                            : loaded.error();
    errors.insert(errors.end(), found.begin(), found.end());
  }
  return errors;
}

}  // namespace app
