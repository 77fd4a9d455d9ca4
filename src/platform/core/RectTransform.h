#pragma once
// Placement of a UI element on the canvas, in units of the 1280x720 reference
// (CanvasScreen.h: every shape of screen keeps those units). A rect is placed
// relative to its parent's rect (the screen for top-level elements): `anchor`
// picks the point of the parent it hangs from, `pos` offsets the element's centre
// from that point (y up), `size` is its width and height. "stretch" fills the
// parent, with `size` then shrinking it on each axis.
//
// The safe area: every anchor but "stretch" hangs from the part of its parent
// that lies inside the screen's safe area, so that what a player presses or
// reads keeps clear of a notch or a rounded corner wherever it is anchored.
// "stretch" fills the parent's whole rect: a panel's backdrop reaches the
// screen's edges, while the panel's buttons, anchored to its edges, stay
// inside the safe area. On a screen that is all safe (a desktop window) the
// two are the same.

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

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
  friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
  bool Contains(Vec2 p) const {
    return p.x >= center.x - size.x / 2 && p.x <= center.x + size.x / 2 &&
           p.y >= center.y - size.y / 2 && p.y <= center.y + size.y / 2;
  }
};

// Where `rect` lies inside `parent`, by its anchor alone.
CanvasRect PlaceRect(const RectTransform& rect, const CanvasRect& parent);

// The part two rectangles share; nullopt when they share no more than an edge.
std::optional<CanvasRect> Intersection(const CanvasRect& a, const CanvasRect& b);

// Where an element lies (`area`: what it draws and what takes its presses)
// and where its children are laid out (`content`: the area kept inside the
// safe area; the area itself where it lies wholly outside).
struct RectPlacement {
  CanvasRect area;
  CanvasRect content;
};

// The placement of a top-level element's parent: the whole screen, its
// content the safe area.
RectPlacement ScreenPlacement(const CanvasRect& whole, const CanvasRect& safe);
// Where `rect` lies under a parent placed at `parent`, on a screen whose safe
// area is `safe`.
RectPlacement Place(const RectTransform& rect, const RectPlacement& parent, const CanvasRect& safe);

}  // namespace engine
