/*
 * Turns the world's canvas into shapes in a UiBatch. Draw first fixes the wheel angle for the
 * frame, then lays the picture-in-picture frames, and then walks the canvas, so an element that
 * overlaps a frame is added after it. DrawElement reads the components of one object and adds its
 * image or button face, then its map, then its text. Canvas units become pixels through the
 * letterbox scale, and y grows upwards.
 */
#include "desktop/ui/UiRenderer.h"

#include <algorithm>

#include "desktop/ui/CanvasWalk.h"
#include "desktop/ui/MapPicture.h"
#include "desktop/ui/Pictures.h"
#include "platform/engine/MapView.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/DrivingControls.h"

namespace desktop {

namespace {

using engine::Color;

Color Scaled(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

// A locked button keeps its hue faintly but reads as unavailable.
Color Locked(Color c) {
  // The three weights add up to 1, so a grey keeps its brightness. Pure red (1, 0, 0) has grey 0.3
  // and comes out as 0.545, 0.195, 0.195.
  float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  auto mix = [&](float v) { return v * 0.35f + grey * 0.65f; };
  return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.75f};
}

// The steering wheel picture turns with the steering the controls show, as far
// as a drag turns it for full lock (TouchDrag).
constexpr float kWheelPictureLock = 120.0f;

bool CoversScreenEdge(const engine::CanvasRect& rect, const engine::CanvasScreen& screen) {
  return rect.size.x >= screen.size().x - 1 || rect.size.y >= screen.size().y - 1;
}

}  // namespace

// Boxes hold half sizes: at scale 2 a 40 by 20 rectangle centred on (100, 50) becomes centre (200,
// 100) with half sizes 40 and 20.
Box CanvasToBox(const Letterbox& letterbox, const engine::CanvasRect& rect) {
  const float s = letterbox.scale();
  return {rect.center.x * s, rect.center.y * s, rect.size.x * 0.5f * s, rect.size.y * 0.5f * s};
}

bool CanvasHidesScene(engine::World& world) {
  bool covered = false;
  const engine::Vec2 screen = world.screen().size();
  WalkCanvas(world, [&](const engine::GameObject& object, const engine::CanvasRect& rect) {
    if (covered || rect.size.x < screen.x || rect.size.y < screen.y) return;
    // A rectangle that is big enough can still sit off to one side, so it must hold both opposite
    // corners too.
    if (!rect.Contains({0, 0}) || !rect.Contains(screen)) return;
    const engine::Image* image = object.GetComponent<engine::Image>();
    // A picture may have see-through parts, so only a plain, fully filled colour counts.
    covered = image && image->enabled() && image->color->a >= 0.999f && image->fillAmount >= 1 && image->picture->empty();
  });
  return covered;
}

void UiRenderer::Draw(engine::World& world, const Letterbox& letterbox, UiBatch& batch,
                      const std::vector<engine::CanvasRect>& pictureInPicture) {
  const float scale = letterbox.scale();
  const engine::DrivingControls* controls = engine::LiveDrivingControls(world);
  // A shown steering of 0.5 gives 60 degrees. It is set before the walk because DrawElement hands
  // it to DrawPicture.
  wheelTurn_ = controls ? controls->shownSteering() * kWheelPictureLock : 0.0f;
  for (const engine::CanvasRect& pip : pictureInPicture) {
    // Four bars around the view: the view itself is already drawn and must
    // not be covered.
    Box view = CanvasToBox(letterbox, pip);
    float t = 4 * scale;
    const Color frame{0.1f, 0.1f, 0.12f, 0.95f};
    // The top and bottom bars reach t past the view on both sides and so fill the corners; the
    // side bars need only the view's height.
    batch.Rect({view.cx, view.cy + view.hh + t / 2, view.hw + t, t / 2}, frame, t / 2);
    batch.Rect({view.cx, view.cy - view.hh - t / 2, view.hw + t, t / 2}, frame, t / 2);
    batch.Rect({view.cx - view.hw - t / 2, view.cy, t / 2, view.hh}, frame);
    batch.Rect({view.cx + view.hw + t / 2, view.cy, t / 2, view.hh}, frame);
  }
  WalkCanvas(world, [&](const engine::GameObject& object, const engine::CanvasRect& rect) {
    DrawElement(object, rect, letterbox, batch);
  });
}

void UiRenderer::DrawElement(const engine::GameObject& object, const engine::CanvasRect& rect,
                             const Letterbox& letterbox, UiBatch& batch) {
  const float scale = letterbox.scale();
  Box box = CanvasToBox(letterbox, rect);
  const engine::Button* button = object.GetComponent<engine::Button>();
  bool locked = button && button->enabled() && !button->interactable;
  bool pressed = button && button->pressed() && button->CanBePressed();

  const engine::Image* image = object.GetComponent<engine::Image>();
  if (image && image->enabled() && image->color->a > 0.001f) {
    Color color = image->color;
    float fill = std::clamp(image->fillAmount.get(), 0.0f, 1.0f);
    // Shrinks from the right with the left edge fixed: centre 100, half width 40 and fill 0.25
    // give centre 70 and half width 10, so both start at 60.
    if (fill < 1) box = {box.cx - box.hw * (1 - fill), box.cy, box.hw * fill, box.hh};
    float shortSide = std::min(box.hw, box.hh) * 2;
    if (button) {
      if (locked) color = Locked(color);
      if (pressed) color = Scaled(color, 0.8f);
      Box face = pressed ? box.Inset(2 * scale).Moved(0, -2 * scale) : box;
      // When DrawPicture returns false the button still gets the plain face below.
      if (!image->picture->empty() && DrawPicture(batch, image->picture.get(), face, color)) {
      } else {
        float radius = std::min(18 * scale, shortSide * 0.3f);
        if (!pressed && !locked) batch.Shadow(box.Moved(0, -4 * scale), radius, 0.3f * color.a);
        Color top = Scaled(color, 1.14f), bottom = Scaled(color, 0.9f);
        batch.Rect(face, bottom, radius, &top);
        // A thin light edge along the top gives the face some depth.
        batch.Rect(face.Part(0.04f, 0.86f, 0.96f, 0.97f), {1, 1, 1, 0.12f * color.a}, radius * 0.5f);
      }
    } else if (image->picture->empty() ||
               !DrawPicture(batch, image->picture.get(), box, color, wheelTurn_)) {
      // Rounded corners on a panel as wide or as high as the screen would let what lies behind it
      // show there.
      float radius = CoversScreenEdge(rect, letterbox.screen()) ? 0 : std::min(12 * scale, shortSide * 0.15f);
      batch.Rect(box, color, radius);
    }
  }

  if (const auto* map = object.GetComponent<engine::MapView>(); map && map->enabled())
    DrawMap(batch, *map, CanvasToBox(letterbox, rect), scale);

  const engine::Text* text = object.GetComponent<engine::Text>();
  if (text && text->enabled() && !text->text->empty()) {
    Color color = text->color;
    if (locked) color.a *= 0.6f;
    // Taken from rect again, since box may have been cut down by the fill.
    Box area = CanvasToBox(letterbox, rect);
    if (pressed) area = area.Moved(0, -2 * scale);
    font_.Draw(batch, text->text.get(), area, text->fontSize * scale, color, text->align);
  }
}

}  // namespace desktop
