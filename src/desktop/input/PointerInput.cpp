/*
 * Turns pointer presses into button presses, releases and clicks. Down asks ButtonAt for the
 * button and stores the pair in held_; Up removes the pair and asks ButtonAt again, as the release
 * clicks only if the pointer is still on the same button.
 */
#include "desktop/input/PointerInput.h"

#include <algorithm>

#include "desktop/ui/CanvasWalk.h"

namespace desktop {

engine::Button* ButtonAt(engine::World& world, engine::Vec2 canvasPoint) {
  engine::Button* top = nullptr;
  bool blocked = false;
  WalkCanvas(world, [&](const engine::GameObject& object, const engine::CanvasRect& rect) {
    if (!rect.Contains(canvasPoint)) return;
    if (auto* button = object.GetComponent<engine::Button>(); button && button->enabled()) {
      top = button;
      // The walk's last hit wins, so a button met after a blocking image is reachable again.
      blocked = false;
    } else if (auto* image = object.GetComponent<engine::Image>();
               image && image->enabled() && image->blocksTouches) {
      top = nullptr;
      blocked = true;
    }
  });
  if (blocked || !top || !top->CanBePressed()) return nullptr;
  return top;
}

bool PointerInput::Down(engine::World& world, int64_t pointer, engine::Vec2 canvasPoint) {
  Up(world, pointer, std::nullopt);  // a pointer holds one button at a time
  engine::Button* button = ButtonAt(world, canvasPoint);
  if (!button) return false;
  held_.push_back({pointer, button});
  button->Press();
  return true;
}

void PointerInput::Up(engine::World& world, int64_t pointer, std::optional<engine::Vec2> canvasPoint) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointer == pointer; });
  if (it == held_.end()) return;
  engine::Ref<engine::Button> button = it->button;
  held_.erase(it);
  if (!button) return;
  // Tested before Release, while the button is as the player saw it; no point means no click.
  bool stillOnIt = canvasPoint && ButtonAt(world, *canvasPoint) == button.get();
  button->Release();
  // The Ref is tested again because Release may have led to the button's end.
  if (stillOnIt && button) button->Click();
}

void PointerInput::ReleaseAll() {
  for (Held& h : held_)
    if (h.button) h.button->Release();
  held_.clear();
}

bool PointerInput::Holding(int64_t pointer) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.pointer == pointer; });
}

}  // namespace desktop
