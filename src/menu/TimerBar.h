#pragma once
// The bar of the splash and loading screens. It is a timer, not a measure of
// loading: the amount (in percent) grows by a speed per second of scaled time
// until it reaches the screen's limit, and the screen then asks for its scene.

#include <string>

#include "platform/engine/Ui.h"

namespace game {

class TimerBar {
 public:
  // While `amount` is below `limit`: adds speed × deltaTime to it, writes the new
  // amount into `text` and returns true. At or past the limit it changes
  // nothing (the text is not even looked at) and returns false. The last step
  // may carry the amount past the limit; the text then shows that overshoot
  // once ("104%").
  static bool Count(float& amount, float limit, float speed, float deltaTime, const engine::Ref<engine::Text>& text);
  // The bar shows the amount as a fraction of 100, whatever the limit.
  static void Show(float amount, engine::Image& bar) { bar.fillAmount = amount / 100.0f; }
  // The amount truncated toward zero, as decimal digits, with "%".
  static std::string PercentText(float amount);
};

}  // namespace game
