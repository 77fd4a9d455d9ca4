#pragma once
// Visits the UI elements of the world in drawing order (the active scene, then
// the objects that survive scene loads; parents before children, siblings in
// file order) with each one's rectangle on the canvas. Inactive objects and
// covered panels (RectTransform::covered) are skipped with everything under
// them. The renderer draws in this order and the
// pointer takes the last element it hits: the one drawn on top.

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace desktop {

template <class Visit>
void WalkObject(const engine::GameObject& object, const engine::CanvasRect& parentRect, Visit& visit) {
  if (!object.activeInHierarchy() || !object.alive()) return;
  if (object.rect() && object.rect()->covered) return;
  const engine::CanvasRect rect = object.rect() ? engine::PlaceRect(*object.rect(), parentRect) : parentRect;
  if (object.rect()) visit(object, rect);
  for (const engine::GameObject* child : object.children()) WalkObject(*child, rect, visit);
}

template <class Visit>
void WalkCanvas(engine::World& world, Visit&& visit) {
  const engine::CanvasRect canvas;
  for (const engine::Scene* scene : {&world.activeScene(), &world.survivors()})
    for (const auto& object : scene->objects())
      if (!object->parent()) WalkObject(*object, canvas, visit);
}

}  // namespace desktop

namespace desktop {

// Where one object's rectangle is on the canvas (parents without a rect pass
// their parent's on, as in the walk).
inline engine::CanvasRect CanvasRectOf(const engine::GameObject& object) {
  const engine::GameObject* chain[64];
  int n = 0;
  for (const engine::GameObject* o = &object; o && n < 64; o = o->parent()) chain[n++] = o;
  engine::CanvasRect rect;
  for (int i = n - 1; i >= 0; --i)
    if (chain[i]->rect()) rect = engine::PlaceRect(*chain[i]->rect(), rect);
  return rect;
}

}  // namespace desktop
