#pragma once
// Where an object lies on the screen: its rect placed under every rect above
// it, from the screen down, on the world's screen (World::screen). Objects
// without a rect pass their parent's placement on. The drawing walk
// (desktop/ui/CanvasWalk.h) places in the same way, a parent at a time.

#include "platform/core/RectTransform.h"

namespace engine {

class GameObject;

RectPlacement PlacementOf(const GameObject& object);
// The object's area (RectPlacement::area).
inline CanvasRect CanvasRectOf(const GameObject& object) { return PlacementOf(object).area; }

}  // namespace engine
