/*
 * Collects the matching buttons in canvas walk order, then tries them from last to first, using
 * the same hit test for each. The first that its own centre reaches is clicked, and that click's
 * result is returned.
 */
#include "desktop/input/BackKey.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/input/PointerInput.h"
#include "desktop/ui/CanvasWalk.h"
#include "platform/engine/Ui.h"

namespace desktop {

namespace {

// One matching binding is enough. Back names match by prefix, the others only whole: "BackToMenu"
// counts, "PauseMusic" does not.
bool GoesBackOrPauses(const engine::Button& button) {
  static constexpr std::array<std::string_view, 3> kExact{"Pause", "Pausebtn", "Resume"};
  for (const engine::MethodBinding& b : button.onClick.list) {
    if (!b.method) continue;
    std::string_view name = b.method->name;
    if (name.starts_with("OnBack") || name.starts_with("Back")) return true;
    for (std::string_view exact : kExact)
      if (name == exact) return true;
  }
  return false;
}

}  // namespace

bool PressBackOrPause(engine::World& world) {
  std::vector<std::pair<engine::Button*, engine::Vec2>> candidates;
  WalkCanvas(world, [&](const engine::GameObject& object, const engine::CanvasRect& rect) {
    if (auto* button = object.GetComponent<engine::Button>(); button && button->CanBePressed() && GoesBackOrPauses(*button))
      candidates.push_back({button, rect.center});
  });
  // The top-most one that nothing drawn over it hides from a tap.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
    if (ButtonAt(world, it->second) == it->first) return it->first->Click();
  return false;
}

}  // namespace desktop
