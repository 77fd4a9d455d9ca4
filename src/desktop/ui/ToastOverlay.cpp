#include "desktop/ui/ToastOverlay.h"

#include <algorithm>
#include <cmath>

#include "desktop/ui/AdOverlay.h"
#include "desktop/ui/CanvasWalk.h"
#include "desktop/ui/UiRenderer.h"
#include "platform/engine/Ui.h"

namespace desktop {

namespace {
constexpr float kFontSize = 26, kPadX = 28, kPadY = 16, kMaxWidth = 880, kBottom = 96;
// Space kept between a toast and what it keeps clear of, and the screen's edges.
constexpr float kClearance = 12;

float Top(const engine::CanvasRect& r) { return r.center.y + r.size.y / 2; }
float Bottom(const engine::CanvasRect& r) { return r.center.y - r.size.y / 2; }

bool Overlap(const engine::CanvasRect& a, const engine::CanvasRect& b) {
  return std::abs(a.center.x - b.center.x) * 2 < a.size.x + b.size.x &&
         std::abs(a.center.y - b.center.y) * 2 < a.size.y + b.size.y;
}

engine::CanvasRect Bubble(const engine::CanvasRect& safe, float bottom, float width, float height) {
  return {{safe.center.x, bottom + height / 2}, {width, height}};
}

bool Clear(const engine::CanvasRect& bubble, const std::vector<engine::CanvasRect>& keepClear) {
  return std::none_of(keepClear.begin(), keepClear.end(), [&](const auto& r) { return Overlap(bubble, r); });
}

}  // namespace

// kBottom above the safe area's bottom when that is clear, else the clear
// place nearest to it, right above or right below something kept clear.
float ClearToastBottom(const engine::CanvasRect& safe, float width, float height,
                       const std::vector<engine::CanvasRect>& keepClear) {
  const float usual = Bottom(safe) + kBottom;
  std::vector<float> candidates = {usual};
  for (const engine::CanvasRect& r : keepClear) {
    candidates.push_back(Top(r) + kClearance);
    candidates.push_back(Bottom(r) - kClearance - height);
  }
  std::sort(candidates.begin(), candidates.end(),
            [&](float a, float b) { return std::abs(a - usual) < std::abs(b - usual); });
  for (float bottom : candidates) {
    if (bottom < Bottom(safe) + kClearance || bottom + height > Top(safe) - kClearance) continue;
    if (Clear(Bubble(safe, bottom, width, height), keepClear)) return bottom;
  }
  return usual;
}

std::vector<engine::CanvasRect> KeptClearOfToasts(engine::World& world, const AdOverlay& ads) {
  std::vector<engine::CanvasRect> areas;
  WalkCanvas(world, [&](const engine::GameObject& object, const engine::CanvasRect& rect) {
    if (auto* button = object.GetComponent<engine::Button>(); button && button->CanBePressed()) areas.push_back(rect);
  });
  for (const AdOverlay::ShownBanner& banner : ads.banners()) areas.push_back(banner.area);
  return areas;
}

void ToastOverlay::Update(double realDelta) {
  const size_t before = taken_;
  if (!queue_.empty()) {
    shownFor_ += realDelta;
    if (shownFor_ >= (queue_.front().isLong ? kLongSeconds : kShortSeconds)) {
      queue_.pop_front();
      ++taken_;
      shownFor_ = 0;
      placedBottom_.reset();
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

void ToastOverlay::Draw(const Letterbox& letterbox, UiBatch& batch, Font& font,
                        const std::vector<engine::CanvasRect>& keepClear) const {
  if (queue_.empty()) return;
  const Entry& toast = queue_.front();
  float fade = Fade();
  float width = std::min(kMaxWidth, font.Measure(toast.text, kFontSize) + 2 * kPadX);
  float textWidth = width - 2 * kPadX;
  // Lines needed at this width, for the bubble's height.
  float lines = std::max(1.0f, float(int(font.Measure(toast.text, kFontSize) / std::max(1.0f, textWidth) + 0.999f)));
  float height = lines * font.LineHeight(kFontSize) + 2 * kPadY;
  // Over the middle of the bottom edge, inside the safe area. Placed once, and
  // again only when what it must keep clear of comes under it (a new screen):
  // it does not wander while it shows.
  const engine::CanvasRect& safe = letterbox.screen().safe();
  if (!placedBottom_ || !Clear(Bubble(safe, *placedBottom_, width, height), keepClear))
    placedBottom_ = ClearToastBottom(safe, width, height, keepClear);
  engine::CanvasRect rect = Bubble(safe, *placedBottom_, width, height);
  Box bubble = CanvasToBox(letterbox, rect);
  float scale = letterbox.scale();
  batch.Shadow(bubble.Moved(0, -3 * scale), bubble.hh, 0.25f * fade);
  batch.Rect(bubble, {0.18f, 0.18f, 0.19f, 0.93f * fade}, std::min(bubble.hh, 28 * scale));
  font.Draw(batch, toast.text, bubble.Inset(kPadX * scale * 0.5f), kFontSize * scale, {1, 1, 1, fade},
            engine::TextAlign::Center);
}

}  // namespace desktop
