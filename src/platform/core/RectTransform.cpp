/*
 * Turns anchors, offsets and sizes into canvas rectangles, from the screen down. ScreenPlacement
 * gives the root placement and Place derives a child's from its parent's, so a parent must be
 * placed first.
 */
#include "platform/core/RectTransform.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {
// A new Anchor needs an entry here and a case in AnchorPoint; without the entry its name does not
// parse and AnchorName gives "center".
constexpr std::array<std::pair<std::string_view, Anchor>, 10> kAnchors{{
    {"center", Anchor::Center},
    {"top", Anchor::Top},
    {"bottom", Anchor::Bottom},
    {"left", Anchor::Left},
    {"right", Anchor::Right},
    {"top-left", Anchor::TopLeft},
    {"top-right", Anchor::TopRight},
    {"bottom-left", Anchor::BottomLeft},
    {"bottom-right", Anchor::BottomRight},
    {"stretch", Anchor::Stretch},
}};

// Where on the parent the anchor sits, as fractions of its width and height.
Vec2 AnchorPoint(Anchor a) {
  switch (a) {
    case Anchor::Top: return {0.5f, 1};
    case Anchor::Bottom: return {0.5f, 0};
    case Anchor::Left: return {0, 0.5f};
    case Anchor::Right: return {1, 0.5f};
    case Anchor::TopLeft: return {0, 1};
    case Anchor::TopRight: return {1, 1};
    case Anchor::BottomLeft: return {0, 0};
    case Anchor::BottomRight: return {1, 0};
    case Anchor::Center:
    case Anchor::Stretch: return {0.5f, 0.5f};
  }
  return {0.5f, 0.5f};
}
}  // namespace

std::optional<Anchor> ParseAnchor(std::string_view name) {
  for (auto& [text, anchor] : kAnchors)
    if (text == name) return anchor;
  return std::nullopt;
}

std::string_view AnchorName(Anchor anchor) {
  for (auto& [text, a] : kAnchors)
    if (a == anchor) return text;
  return "center";
}

CanvasRect PlaceRect(const RectTransform& rect, const CanvasRect& parent) {
  Vec2 corner = parent.center - parent.size * 0.5f;
  // Size {40, 20} in a 1280x720 parent gives 1240x700; a size larger than the parent's comes out
  // negative.
  if (rect.anchor == Anchor::Stretch)
    return {parent.center + rect.pos, parent.size - rect.size};
  Vec2 at = AnchorPoint(rect.anchor);
  Vec2 anchorPoint{corner.x + at.x * parent.size.x, corner.y + at.y * parent.size.y};
  // The offset moves the centre, so a 200x80 rect needs pos {-100, -40} to sit flush in a
  // top-right corner.
  return {anchorPoint + rect.pos, rect.size};
}

std::optional<CanvasRect> Intersection(const CanvasRect& a, const CanvasRect& b) {
  const float left = std::max(a.center.x - a.size.x / 2, b.center.x - b.size.x / 2);
  const float right = std::min(a.center.x + a.size.x / 2, b.center.x + b.size.x / 2);
  const float bottom = std::max(a.center.y - a.size.y / 2, b.center.y - b.size.y / 2);
  const float top = std::min(a.center.y + a.size.y / 2, b.center.y + b.size.y / 2);
  // A rect of zero or negative size also ends here, and both callers then fall back to the
  // unclipped rectangle.
  if (!(right > left && top > bottom)) return std::nullopt;
  return CanvasRect{{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

RectPlacement ScreenPlacement(const CanvasRect& whole, const CanvasRect& safe) {
  return {whole, Intersection(whole, safe).value_or(whole)};
}

RectPlacement Place(const RectTransform& rect, const RectPlacement& parent, const CanvasRect& safe) {
  // With a safe area starting at x = 80, a left-anchored child of the screen with pos.x 50 is
  // centred at 130. The result is clipped again below because a stretched child starts from the
  // unclipped area and an offset can push a child outside.
  const CanvasRect area = PlaceRect(rect, rect.anchor == Anchor::Stretch ? parent.area : parent.content);
  return {area, Intersection(area, safe).value_or(area)};
}

}  // namespace engine
