#pragma once
// Visits the UI elements of the world in drawing order (the active scene, then
// the objects that survive scene loads; parents before children, siblings in
// file order) with each one's rectangle on the world's screen, placed as
// RectTransform.h says (CanvasPlacement.h places one object the same way).
// Inactive objects and covered panels (RectTransform::covered) are skipped
// with everything under them. The renderer draws in this order and the
// pointer takes the last element it hits: the one drawn on top.

#include "platform/engine/CanvasPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace desktop {

template <class Visit>
void WalkObject(const engine::GameObject& object, const engine::RectPlacement& parent, const engine::CanvasRect& safe,
                Visit& visit) {
  if (!object.activeInHierarchy() || !object.alive()) return;
  if (object.rect() && object.rect()->covered) return;
  const engine::RectPlacement placed = object.rect() ? engine::Place(*object.rect(), parent, safe) : parent;
  if (object.rect()) visit(object, placed.area);
  for (const engine::GameObject* child : object.children()) WalkObject(*child, placed, safe, visit);
}

template <class Visit>
void WalkCanvas(engine::World& world, Visit&& visit) {
  const engine::CanvasScreen& screen = world.screen();
  const engine::RectPlacement root = engine::ScreenPlacement(screen.whole(), screen.safe());
  for (const engine::Scene* scene : {&world.activeScene(), &world.survivors()})
    for (const auto& object : scene->objects())
      if (!object->parent()) WalkObject(*object, root, screen.safe(), visit);
}

}  // namespace desktop
