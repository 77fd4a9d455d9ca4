/*
 * Resolves an object's area by gathering its parents and then applying their rects one inside the
 * other.
 */
#include "platform/engine/CanvasPlacement.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

RectPlacement PlacementOf(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
  const CanvasScreen& screen = object.world().screen();
  RectPlacement placed = ScreenPlacement(screen.whole(), screen.safe());
  // The chain runs from the object upwards, so it is walked backwards: a rect can be placed only
  // once its parent's placement is known.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if ((*it)->rect()) placed = Place(*(*it)->rect(), placed, screen.safe());
  return placed;
}

}  // namespace engine
