#pragma once
// Draws a MapView in its box: a round map of the roads, the way to follow, the
// vehicle at the middle pointing where it drives, and the goal; a goal beyond
// the map's edge sits on the edge, in its direction.

#include "desktop/ui/UiBatch.h"

namespace engine {
class MapView;
}

namespace desktop {

// `scale`: drawable pixels per canvas unit.
void DrawMap(UiBatch& batch, const engine::MapView& map, const Box& box, float scale);

}  // namespace desktop
