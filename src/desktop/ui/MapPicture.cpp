#include "desktop/ui/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/engine/MapView.h"

namespace desktop {

namespace {

using engine::Vec2;

// The part of the segment a-b inside the circle of radius r about the origin.
std::optional<std::pair<Vec2, Vec2>> InCircle(Vec2 a, Vec2 b, float r) {
  Vec2 d{b.x - a.x, b.y - a.y};
  float qa = d.x * d.x + d.y * d.y, qb = 2 * (a.x * d.x + a.y * d.y), qc = a.x * a.x + a.y * a.y - r * r;
  if (qa < 1e-12f) return std::nullopt;
  float disc = qb * qb - 4 * qa * qc;
  if (disc <= 0) return std::nullopt;
  float root = std::sqrt(disc);
  float t0 = std::max(0.0f, (-qb - root) / (2 * qa)), t1 = std::min(1.0f, (-qb + root) / (2 * qa));
  if (t0 >= t1) return std::nullopt;
  return std::make_pair(Vec2{a.x + d.x * t0, a.y + d.y * t0}, Vec2{a.x + d.x * t1, a.y + d.y * t1});
}

struct Frame {
  float cx, cy, size;  // centre and width in pixels
  Vec2 Pixel(Vec2 m) const { return {cx + m.x * size, cy + m.y * size}; }
};

// A band of `width` pixels from a to b (map units), what of it lies in the map.
void Band(UiBatch& batch, const Frame& f, Vec2 a, Vec2 b, float width, engine::Color color, float inside) {
  auto part = InCircle(a, b, inside);
  if (!part) return;
  Vec2 p = f.Pixel(part->first), q = f.Pixel(part->second);
  float dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
  if (length < 0.5f) return;
  float degrees = std::atan2(dy, dx) * engine::kRadToDeg;
  batch.RotatedRect({(p.x + q.x) / 2, (p.y + q.y) / 2, length / 2 + width / 2, width / 2}, degrees, color, width / 2);
}

}  // namespace

void DrawMap(UiBatch& batch, const engine::MapView& map, const Box& box, float scale) {
  float radius = std::min(box.hw, box.hh);
  if (radius < 4) return;
  const Frame f{box.cx, box.cy, radius * 2};
  const Box disc{box.cx, box.cy, radius, radius};
  batch.Circle(disc, map.background);
  // Pieces of the map end a little inside its rim, so their round ends stay in.
  const float inside = 0.5f - 3 * scale / f.size;
  const float metre = f.size / std::max(1.0f, map.span);
  for (const engine::MapView::Road& road : map.roads)
    Band(batch, f, map.ToMap(road.from), map.ToMap(road.to), std::max(2 * scale, road.width * metre), map.roadColor,
         inside);
  for (size_t i = 1; i < map.way.size(); ++i)
    Band(batch, f, map.ToMap(map.way[i - 1]), map.ToMap(map.way[i]), 4 * scale, map.wayColor, inside);
  if (map.showGoal) {
    Vec2 g = map.ToMap(map.goal);
    float rim = 0.5f - 9 * scale / f.size, out = std::hypot(g.x, g.y);
    if (out > rim) g = {g.x * rim / out, g.y * rim / out};
    Vec2 p = f.Pixel(g);
    batch.Circle({p.x, p.y, 8 * scale, 8 * scale}, {0, 0, 0, 0.6f});
    batch.Circle({p.x, p.y, 6 * scale, 6 * scale}, map.goalColor);
  }
  if (map.showVehicle) {
    Vec2 p = f.Pixel(map.ToMap(map.vehicle));
    // Up the map is the map's heading; a vehicle turned right of it points right of up.
    float degrees = 90 - (map.vehicleYaw - map.heading);
    batch.Triangle({p.x, p.y, 9 * scale, 7 * scale}, degrees, {0, 0, 0, 0.6f});
    batch.Triangle({p.x, p.y, 7 * scale, 5 * scale}, degrees, map.vehicleColor);
  }
  batch.Ring(disc, 2 * scale, {1, 1, 1, 0.6f});
}

}  // namespace desktop
