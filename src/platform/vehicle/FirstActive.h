#pragma once
// The first object of a list that is active in the hierarchy, or nullptr: the
// truck being driven, of the trucks a level may show (the chosen one, or the
// replacement that a hitch puts in its place), as the camera, the HUD and the
// level's guide and edge follow it.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

inline GameObject* FirstActive(const std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& o : objects)
    if (o && o->activeInHierarchy()) return o.get();
  return nullptr;
}

}  // namespace engine
