#pragma once
// Presses from the mouse and from every finger on a touch screen. A pointer
// going down presses the top-most button under it that is active and
// interactable (a blocking image or a locked button on top stops it); going up
// releases it, and clicks it when the pointer is still on it. Each finger
// holds its own button, so gas can be held while another finger steers.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/engine/Ui.h"

namespace engine {
class World;
}

namespace desktop {

// The button a press at `canvasPoint` reaches, or nullptr.
engine::Button* ButtonAt(engine::World& world, engine::Vec2 canvasPoint);

class PointerInput {
 public:
  // The mouse's pointer id; fingers use their own ids.
  static constexpr int64_t kMouse = -1;

  // Returns whether the press reached a button (a drag control may take it if not).
  bool Down(engine::World& world, int64_t pointer, engine::Vec2 canvasPoint);
  void Up(engine::World& world, int64_t pointer, std::optional<engine::Vec2> canvasPoint);
  // Every held button lets go without a click (the app went to the background).
  void ReleaseAll();
  bool Holding(int64_t pointer) const;

 private:
  struct Held {
    int64_t pointer;
    engine::Ref<engine::Button> button;
  };
  std::vector<Held> held_;
};

}  // namespace desktop
