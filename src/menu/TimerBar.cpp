#include "menu/TimerBar.h"

#include <cmath>
#include <cstdio>

namespace game {

bool TimerBar::Count(float& amount, float limit, float speed, float deltaTime,
                     const engine::Ref<engine::Text>& text) {
  if (!(amount < limit)) return false;
  amount += speed * deltaTime;
  text->text = PercentText(amount);
  return true;
}

std::string TimerBar::PercentText(float amount) {
  // Printed from the float itself, so that an amount beyond the range of int
  // (a scene with an absurd speed) still prints its digits instead of
  // overflowing a conversion. Adding 0 turns a truncated -0 into 0.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", double(std::trunc(amount)) + 0.0);
  return std::string(digits) + "%";
}

}  // namespace game
