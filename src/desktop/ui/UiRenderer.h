#pragma once
// Draws the canvas: every active Image (colour, fill fraction, picture) and
// Text, in drawing order, with the looks of buttons: raised with a soft shadow,
// darker and pressed in while held, greyed when not interactable.

#include <vector>

#include "desktop/Letterbox.h"
#include "desktop/ui/Font.h"
#include "desktop/ui/UiBatch.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace desktop {

// A canvas rectangle as a batch box in drawable pixels.
Box CanvasToBox(const Letterbox& letterbox, const engine::CanvasRect& rect);

// Whether an opaque image covers the whole canvas (a menu panel): the 3D view
// under it would be drawn for nothing.
bool CanvasHidesScene(engine::World& world);

class UiRenderer {
 public:
  explicit UiRenderer(Font& font) : font_(font) {}
  // `pictureInPicture`: frames drawn around the sensor cameras' views.
  void Draw(engine::World& world, const Letterbox& letterbox, UiBatch& batch,
            const std::vector<engine::CanvasRect>& pictureInPicture);

 private:
  void DrawElement(const engine::GameObject& object, const engine::CanvasRect& rect, const Letterbox& letterbox,
                   UiBatch& batch);

  Font& font_;
  float wheelTurn_ = 0;  // degrees the steering wheel picture turns this frame
};

}  // namespace desktop
