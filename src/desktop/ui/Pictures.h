#pragma once
// The drawn symbols an Image may name in `picture` ("lock", "coin", "truck",
// "left", "pause", ...), made of the batch's shapes in the image's colour, so
// the game needs no image files. Unknown names draw nothing and report false
// (the image then shows as its plain rectangle).

#include <string_view>

#include "desktop/ui/UiBatch.h"

namespace desktop {

// `turnDegrees`: how far a turnable picture (the steering wheel) is turned,
// clockwise.
bool DrawPicture(UiBatch& batch, std::string_view name, const Box& box, engine::Color color, float turnDegrees = 0);

}  // namespace desktop
