#include "desktop/ui/ToastOverlay.h"

#include <algorithm>

#include "desktop/ui/UiRenderer.h"

namespace desktop {

namespace {
constexpr float kFontSize = 26, kPadX = 28, kPadY = 16, kMaxWidth = 880, kBottom = 96;
}

void ToastOverlay::Update(double realDelta) {
  const size_t before = taken_;
  if (!queue_.empty()) {
    shownFor_ += realDelta;
    if (shownFor_ >= (queue_.front().isLong ? kLongSeconds : kShortSeconds)) {
      queue_.pop_front();
      ++taken_;
      shownFor_ = 0;
    }
  }
  // Between its fades a toast holds still.
  changed_ = taken_ != before || shownUntil_ != taken_ + queue_.size() || (!queue_.empty() && Fade() < 1);
  shownUntil_ = taken_ + queue_.size();
}

float ToastOverlay::Fade() const {
  if (queue_.empty()) return 0;
  double length = queue_.front().isLong ? kLongSeconds : kShortSeconds;
  return float(std::clamp(std::min(shownFor_, length - shownFor_) / kFadeSeconds, 0.0, 1.0));
}

void ToastOverlay::Draw(const Letterbox& letterbox, UiBatch& batch, Font& font) const {
  if (queue_.empty()) return;
  const Entry& toast = queue_.front();
  float fade = Fade();
  float width = std::min(kMaxWidth, font.Measure(toast.text, kFontSize) + 2 * kPadX);
  float textWidth = width - 2 * kPadX;
  // Lines needed at this width, for the bubble's height.
  float lines = std::max(1.0f, float(int(font.Measure(toast.text, kFontSize) / std::max(1.0f, textWidth) + 0.999f)));
  float height = lines * font.LineHeight(kFontSize) + 2 * kPadY;
  // Over the middle of the bottom edge, inside the safe area.
  const engine::CanvasRect& safe = letterbox.screen().safe();
  const float safeBottom = safe.center.y - safe.size.y / 2;
  engine::CanvasRect rect{{safe.center.x, safeBottom + kBottom + height / 2}, {width, height}};
  Box bubble = CanvasToBox(letterbox, rect);
  float scale = letterbox.scale();
  batch.Shadow(bubble.Moved(0, -3 * scale), bubble.hh, 0.25f * fade);
  batch.Rect(bubble, {0.18f, 0.18f, 0.19f, 0.93f * fade}, std::min(bubble.hh, 28 * scale));
  font.Draw(batch, toast.text, bubble.Inset(kPadX * scale * 0.5f), kFontSize * scale, {1, 1, 1, fade},
            engine::TextAlign::Center);
}

}  // namespace desktop
