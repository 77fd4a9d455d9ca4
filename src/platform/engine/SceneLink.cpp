/*
 * Passes a link's calls on as load requests to the scene manager, which only notes them; the scene
 * changes later, when the pending load is applied.
 */
#include "platform/engine/SceneLink.h"

#include "platform/engine/SceneManager.h"
#include "platform/core/Schema.h"

namespace engine {

void SceneLink::Load() { LoadNamed(scene); }

void SceneLink::LoadIndex(int buildIndex) { scenes().LoadScene(buildIndex); }

void SceneLink::LoadNamed(const std::string& name) { scenes().LoadScene(std::string_view(name)); }

void SceneLink::Describe(Schema<SceneLink>& s) {
  s.Field("scene", &SceneLink::scene)
      .Method("Load", &SceneLink::Load)
      .Method("LoadIndex", &SceneLink::LoadIndex)
      .Method("LoadNamed", &SceneLink::LoadNamed);
}

TRUCK_REGISTER(SceneLink)

}  // namespace engine
