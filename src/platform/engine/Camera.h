#pragma once
// A camera. The desktop runtime draws the main view through the enabled camera
// with the highest depth, over the whole screen; a camera with a viewport
// smaller than the screen (a sensor camera) is drawn as a picture-in-picture
// view on top.
//
// Scenes give a camera's view as it looks at 16:9. On another shape the main
// view fills the screen all the same: a wider screen keeps the vertical field
// of view and shows more at the sides, a narrower one (4:3) keeps the 16:9
// view's width and shows more sky and ground, so that no shape loses what a
// level shows beside the road. A picture-in-picture view keeps its size and
// shape and stays by the edges it was put by (ViewportOn).

#include "platform/engine/CanvasScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// The shape the scenes' views are made for.
inline constexpr float kReferenceAspect = kCanvasWidth / kCanvasHeight;

class Camera : public Component {
  TRUCK_COMPONENT(Camera)
 public:
  float depth = 0;
  float fieldOfView = 60;    // vertical, degrees, at 16:9
  Vec2 viewportPos{0, 0};    // lower-left corner, fractions of the 1280x720 reference
  Vec2 viewportSize{1, 1};   // fractions of the 1280x720 reference
  Color background{0.53f, 0.75f, 0.95f, 1};

  bool isPictureInPicture() const { return viewportSize.x < 1 || viewportSize.y < 1; }

  // The vertical field of view, in degrees, of the main view on a screen of
  // `aspect` (width over height).
  float FieldOfViewOn(float aspect) const;
  // Where the view lies on `screen`, in canvas units. A full-screen camera
  // covers the whole screen. A picture-in-picture view keeps its size in
  // canvas units and, on each axis, its distance from the nearer edge of the
  // safe area (centred where it was centred), so that it keeps its place
  // beside the HUD pieces anchored to the same edges.
  CanvasRect ViewportOn(const CanvasScreen& screen) const;

  static void Describe(Schema<Camera>& s);
};

}  // namespace engine
