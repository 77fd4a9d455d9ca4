#pragma once
// Placement of a UI element on the 1280x720 reference canvas. A rect is placed
// relative to its parent's rect (the canvas for top-level elements): `anchor`
// picks the point of the parent it hangs from, `pos` offsets the element's centre
// from that point (y up), `size` is its width and height. "stretch" fills the
// parent, with `size` then shrinking it on each axis.

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

enum class Anchor { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, Stretch };

std::optional<Anchor> ParseAnchor(std::string_view name);
std::string_view AnchorName(Anchor anchor);

struct RectTransform {
  Anchor anchor = Anchor::Center;
  Vec2 pos;
  Vec2 size{100, 100};
  // Set at run time, never read from a scene: a full-screen panel that
  // another one opened over it hides (the menu's PanelStack). It stays
  // active, as the handlers left it, but is neither drawn nor pressed.
  bool covered = false;
};

// A rectangle on the canvas: centre and size, canvas units, y up from the bottom.
struct CanvasRect {
  Vec2 center{kCanvasWidth / 2, kCanvasHeight / 2};
  Vec2 size{kCanvasWidth, kCanvasHeight};
  bool Contains(Vec2 p) const {
    return p.x >= center.x - size.x / 2 && p.x <= center.x + size.x / 2 &&
           p.y >= center.y - size.y / 2 && p.y <= center.y + size.y / 2;
  }
};

CanvasRect PlaceRect(const RectTransform& rect, const CanvasRect& parent);

}  // namespace engine
