#pragma once
// The screen the canvas is shown on, measured in canvas units.
//
// Scenes are laid out on a 1280x720 reference. A screen of another shape shows
// all of that and more, never less and never with bars: the canvas keeps 720
// units of height on a wider screen (21:9 is 1680 units wide) and 1280 units
// of width on a narrower one (4:3 is 960 high). A scene's sizes therefore mean
// the same on every shape, and its anchors decide where things go in the room
// that a shape adds (RectTransform.h).
//
// Phones keep parts of their screen for a notch, rounded corners and the
// system's bars; the safe area is the rest, and whatever a player must see or
// press belongs inside it. The reference is fitted to the safe area rather
// than to the whole screen, so that a scene laid out for 1280x720 never has
// less room than that; backdrops still reach the screen's edges.

#include "platform/core/RectTransform.h"

namespace engine {

// How far in from each edge of a screen its safe area begins, in the unit of
// the screen's own size.
struct Insets {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const Insets&, const Insets&) = default;
};

class CanvasScreen {
 public:
  // The reference screen: 1280x720 units, all of it safe.
  CanvasScreen() = default;
  // A screen of `width` x `height` in any unit (drawable pixels, CSS pixels)
  // whose safe area lies `safe` in from its edges, in that unit. A screen
  // without size, or insets that leave no room, count as none: the reference
  // shape, all of it safe.
  static CanvasScreen Fit(float width, float height, Insets safe = {});

  // The whole screen, in canvas units, origin at its bottom-left, y up.
  Vec2 size() const { return size_; }
  CanvasRect whole() const { return {size_ * 0.5f, size_}; }
  // The part of it clear of notches, corners and bars.
  const CanvasRect& safe() const { return safe_; }
  // Width over height.
  float aspect() const { return size_.x / size_.y; }
  // The screen's own units per canvas unit (drawable pixels per unit for a
  // screen fitted in drawable pixels).
  float unitSize() const { return unitSize_; }

  friend bool operator==(const CanvasScreen&, const CanvasScreen&) = default;

 private:
  Vec2 size_{kCanvasWidth, kCanvasHeight};
  CanvasRect safe_;
  float unitSize_ = 1;
};

}  // namespace engine
