#pragma once
// The live components of a world whose class is exactly T, in frame order. The
// autopilot looks up the route, the truck and its trailer on every fixed step;
// matching the class name costs a fraction of a dynamic_cast of every
// component, which in a full level (thousands of scenery components) made those
// look-ups most of a frame. Only for classes that nothing derives from.

#include <vector>

#include "platform/engine/World.h"

namespace engine {

template <class T>
std::vector<T*> ComponentsOfClass(const World& world) {
  std::vector<T*> found;
  for (Component* c : world.FindAllByType(T::kTypeName)) found.push_back(static_cast<T*>(c));
  return found;
}

}  // namespace engine
