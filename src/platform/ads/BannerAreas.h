#pragma once
// Where the banner views of the game sit on the canvas: the one place that
// says so, for the screens that must keep their buttons and texts clear of
// them (a banner swallows the taps that land on it) and for the runtimes that
// draw the sandbox's banners.
//
// Sizes follow a landscape phone some 360 points high, the canvas's 720 units:
//   full-width banner   the whole width of the safe area, 64 units high (32 points)
//   medium rectangle    300 x 250 units, 10 units in from the safe area's edges
// A banner keeps to the screen's safe area (CanvasScreen.h) as a phone's ad
// views do: a full-width banner lies flush with its edges, the others keep the
// margin. On the reference screen the safe area is all of it.

#include "platform/adnetworks/NetworkA.h"
#include "platform/engine/CanvasScreen.h"
#include "platform/core/RectTransform.h"

namespace engine::ads {

// A banner view as the game asks for it: its size and where on the screen.
struct BannerPlace {
  BannerSize size;
  AdPosition position;
};

// The game's two banners, where the mediator asks for them.
inline constexpr BannerPlace kTopBanner{BannerSize::SmartBanner, AdPosition::Top};
inline constexpr BannerPlace kMediumRectangle{BannerSize::MediumRectangle, AdPosition::BottomLeft};

inline constexpr float kSmartBannerHeight = 64;
inline constexpr Vec2 kMediumRectangleSize{300, 250};
inline constexpr float kBannerMargin = 10;

// The part of `screen` that a banner of `place` covers.
inline CanvasRect BannerArea(BannerPlace place, const CanvasScreen& screen = {}) {
  const CanvasRect& safe = screen.safe();
  const bool fullWidth = place.size == BannerSize::SmartBanner;
  const Vec2 size = fullWidth ? Vec2{safe.size.x, kSmartBannerHeight} : kMediumRectangleSize;
  const float margin = fullWidth ? 0 : kBannerMargin;
  const Vec2 low = safe.center - safe.size * 0.5f, high = safe.center + safe.size * 0.5f;
  const float left = low.x + margin + size.x / 2, right = high.x - margin - size.x / 2;
  const float bottom = low.y + margin + size.y / 2, top = high.y - margin - size.y / 2;
  const float midX = safe.center.x, midY = safe.center.y;
  switch (place.position) {
    case AdPosition::Top: return {{midX, top}, size};
    case AdPosition::Bottom: return {{midX, bottom}, size};
    case AdPosition::TopLeft: return {{left, top}, size};
    case AdPosition::TopRight: return {{right, top}, size};
    case AdPosition::BottomLeft: return {{left, bottom}, size};
    case AdPosition::BottomRight: return {{right, bottom}, size};
    case AdPosition::Center: return {{midX, midY}, size};
  }
  return {{midX, midY}, size};
}

inline CanvasRect TopBannerArea(const CanvasScreen& screen = {}) { return BannerArea(kTopBanner, screen); }
inline CanvasRect MediumRectangleArea(const CanvasScreen& screen = {}) { return BannerArea(kMediumRectangle, screen); }

// Whether two canvas rectangles share more than an edge.
inline bool Overlap(const CanvasRect& a, const CanvasRect& b) {
  return a.center.x - a.size.x / 2 < b.center.x + b.size.x / 2 && b.center.x - b.size.x / 2 < a.center.x + a.size.x / 2 &&
         a.center.y - a.size.y / 2 < b.center.y + b.size.y / 2 && b.center.y - b.size.y / 2 < a.center.y + a.size.y / 2;
}

}  // namespace engine::ads
