#pragma once
// Where the banner views of the game sit on the 1280x720 reference canvas: the
// one place that says so, for the screens that must keep their buttons and
// texts clear of them (a banner swallows the taps that land on it) and for the
// runtimes that draw the sandbox's banners.
//
// Sizes follow a landscape phone some 360 points high, the canvas's 720 units:
//   full-width banner   the whole width, 64 units high (32 points)
//   medium rectangle    300 x 250 units, 10 units in from the screen's edges
// A full-width banner lies flush with its edge; the others keep the margin.

#include "platform/ads/NetworkA.h"
#include "platform/engine/RectTransform.h"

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

// The part of the canvas that a banner of `place` covers.
inline CanvasRect BannerArea(BannerPlace place) {
  const bool fullWidth = place.size == BannerSize::SmartBanner;
  const Vec2 size = fullWidth ? Vec2{kCanvasWidth, kSmartBannerHeight} : kMediumRectangleSize;
  const float margin = fullWidth ? 0 : kBannerMargin;
  const float left = margin + size.x / 2, right = kCanvasWidth - margin - size.x / 2;
  const float bottom = margin + size.y / 2, top = kCanvasHeight - margin - size.y / 2;
  const float midX = kCanvasWidth / 2, midY = kCanvasHeight / 2;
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

inline CanvasRect TopBannerArea() { return BannerArea(kTopBanner); }
inline CanvasRect MediumRectangleArea() { return BannerArea(kMediumRectangle); }

// Whether two canvas rectangles share more than an edge.
inline bool Overlap(const CanvasRect& a, const CanvasRect& b) {
  return a.center.x - a.size.x / 2 < b.center.x + b.size.x / 2 && b.center.x - b.size.x / 2 < a.center.x + a.size.x / 2 &&
         a.center.y - a.size.y / 2 < b.center.y + b.size.y / 2 && b.center.y - b.size.y / 2 < a.center.y + a.size.y / 2;
}

}  // namespace engine::ads
