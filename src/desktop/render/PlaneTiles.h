#pragma once
// Large flat sheets (the grass, a yard, a car park) are drawn as tiles no wider
// than kPlaneTile.
//
// A rasteriser works a triangle's depth out from its corners. Across the two
// triangles of a sheet a kilometre or more wide (the grass reaches past the far
// plane and behind the camera) the software rasteriser that the browser falls
// back on without a graphics card (SwiftShader) got the depth wrong by more than
// the two and a half centimetres that a yard lies above the grass, so at some
// camera positions the grass won the depth test and the yard vanished under it.
// A sharper depth buffer or nearer planes do not help (the error is the
// triangle's, not the buffer's); smaller triangles do: tiles of 400 m already
// drew the yard again where it had vanished, and kPlaneTile leaves a wide
// margin. Tiles overlap by a hair, so that no seam lets the sky through; they
// are one sheet, so the overlap shows nothing.

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace desktop {

inline constexpr float kPlaneTile = 50.0f;  // m

// Calls `tile(offset, size)` for each tile of a sheet of `size` (x by z, in its
// own axes): the tile's centre from the sheet's centre, and its size. A sheet
// no wider than kPlaneTile is its own one tile.
template <class Tile>
void ForEachPlaneTile(engine::Vec3 size, Tile&& tile) {
  constexpr float kOverlap = 1.001f;
  int across = std::max(1, int(std::ceil(std::fabs(size.x) / kPlaneTile)));
  int along = std::max(1, int(std::ceil(std::fabs(size.z) / kPlaneTile)));
  if (across == 1 && along == 1) {
    tile(engine::Vec3{}, size);
    return;
  }
  float width = size.x / float(across), length = size.z / float(along);
  engine::Vec3 tileSize{width * kOverlap, size.y, length * kOverlap};
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < along; ++j)
      tile(engine::Vec3{(float(i) + 0.5f) * width - size.x * 0.5f, 0, (float(j) + 0.5f) * length - size.z * 0.5f},
           tileSize);
}

}  // namespace desktop
