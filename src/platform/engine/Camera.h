#pragma once
// A camera. The desktop runtime draws the main view through the enabled camera
// with the highest depth; a camera with a viewport smaller than the screen (a
// sensor camera) is drawn as a picture-in-picture view on top.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Camera : public Component {
  TRUCK_COMPONENT(Camera)
 public:
  float depth = 0;
  float fieldOfView = 60;    // vertical, degrees
  Vec2 viewportPos{0, 0};    // lower-left corner, fractions of the screen
  Vec2 viewportSize{1, 1};   // fractions of the screen
  Color background{0.53f, 0.75f, 0.95f, 1};

  bool isPictureInPicture() const { return viewportSize.x < 1 || viewportSize.y < 1; }

  static void Describe(Schema<Camera>& s);
};

}  // namespace engine
