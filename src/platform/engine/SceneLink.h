#pragma once
// A scene change wired up in a scene file, for buttons that need no script of
// their own (a "back to the menu" button, a splash that links on): the button's
// onClick binds SceneLink.Load (the link's own `scene`), LoadIndex(n) or
// LoadNamed("menu"). Every load goes through the build list, so a link can
// never name a file outside it; a bad one is refused with a log line.

#include <string>

#include "platform/engine/Behaviour.h"

namespace engine {

class SceneLink : public Behaviour {
  TRUCK_COMPONENT(SceneLink)
 public:
  std::string scene;  // build-list name that Load() asks for

  void Load();
  void LoadIndex(int buildIndex);
  void LoadNamed(const std::string& name);

  static void Describe(Schema<SceneLink>& s);
};

}  // namespace engine
