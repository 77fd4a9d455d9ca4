#pragma once
// Toasts as the phone shows them: one at a time, a dark rounded bubble with
// white text near the bottom of the screen, for about 2 s (short) or 3.5 s
// (long), fading in and out. Time runs in real seconds: a paused or slowed
// game still clears its messages.
//
// A toast is read, not pressed, and must hide nothing a player presses: it
// goes as near the bottom as it can without covering a button or a banner
// (the nearest clear place above or below them), and stays there while it
// shows.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "desktop/Letterbox.h"
#include "desktop/ui/Font.h"
#include "desktop/ui/UiBatch.h"

namespace engine {
class World;
}

namespace desktop {

class AdOverlay;

// The canvas areas a toast must keep clear of: every button a press can reach
// and every banner on screen.
std::vector<engine::CanvasRect> KeptClearOfToasts(engine::World& world, const AdOverlay& ads);

// Where a toast's bubble of `width` by `height` goes (its lowest edge on the
// canvas): near the bottom of the screen's `safe` area, clear of `keepClear`.
float ClearToastBottom(const engine::CanvasRect& safe, float width, float height,
                       const std::vector<engine::CanvasRect>& keepClear);

class ToastOverlay {
 public:
  static constexpr double kShortSeconds = 2.0, kLongSeconds = 3.5, kFadeSeconds = 0.2;

  void Push(std::string text, bool isLong) { queue_.push_back({std::move(text), isLong}); }
  void Update(double realDelta);
  void Draw(const Letterbox& letterbox, UiBatch& batch, Font& font,
            const std::vector<engine::CanvasRect>& keepClear = {}) const;
  bool showing() const { return !queue_.empty(); }
  // Whether the last Update changed what is shown: a toast came or went, or
  // one is fading in or out.
  bool changed() const { return changed_; }
  const std::string* current() const { return queue_.empty() ? nullptr : &queue_.front().text; }

 private:
  struct Entry {
    std::string text;
    bool isLong;
  };
  // The current toast's opacity, 0 to 1.
  float Fade() const;

  std::deque<Entry> queue_;
  double shownFor_ = 0;
  mutable std::optional<float> placedBottom_;  // where the toast shown now went
  size_t taken_ = 0;       // toasts shown to their end
  size_t shownUntil_ = 0;  // taken_ plus those waiting, at the last Update
  bool changed_ = false;
};

}  // namespace desktop
