#pragma once
// LoadingUnloadingScript: shows the loading or the unloading indicator of a
// village level, as the cargo points' flags say at the indicator's first frame.
// A pickup in progress wins; a waiting or unloading drop point comes next;
// otherwise the indicators stay as the level set them. It decides once.

#include "platform/engine/Behaviour.h"
#include "platform/core/Schema.h"

namespace game {

class LoadingUnloadingScript : public engine::Behaviour {
  TRUCK_COMPONENT(LoadingUnloadingScript)
 public:
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> Unloading;

  void Start() override;

  static void Describe(engine::Schema<LoadingUnloadingScript>& s);
};

}  // namespace game
