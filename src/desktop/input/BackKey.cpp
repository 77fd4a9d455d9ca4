#include "desktop/input/BackKey.h"

#include <array>
#include <string_view>

#include "desktop/ui/CanvasWalk.h"
#include "platform/engine/Ui.h"

namespace desktop {

namespace {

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
  engine::Button* top = nullptr;
  WalkCanvas(world, [&](const engine::GameObject& object, const engine::CanvasRect&) {
    if (auto* button = object.GetComponent<engine::Button>(); button && button->CanBePressed() && GoesBackOrPauses(*button))
      top = button;
  });
  return top && top->Click();
}

}  // namespace desktop
