#pragma once
// The sandbox ads as a phone shows them, over everything else:
//
//   top banner           a strip across the top of the screen
//   medium rectangle     300x250 at the bottom left
//   interstitial         full screen; its close button appears after 3 s
//   rewarded video       full screen with a countdown to the reward; closing it
//                        early skips it, after the countdown a reward notice
//                        and a close button end it as watched
//   app-open ad          full screen with "Continue to app"
//
// Banners follow the ad networks' trace of what they show and hide. A
// full-screen ad is whatever the sandbox's screen is showing; the player ends
// it here (tap, or the back key), and the screen brings the game back. While
// one is up, no press reaches the game below.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/ui/Font.h"
#include "desktop/Letterbox.h"
#include "desktop/ui/UiBatch.h"

namespace desktop {

enum class AdEnd { Closed, Watched, Skipped };

// What the overlay needs of the full-screen ad on screen.
struct FullScreenAds {
  std::function<std::optional<std::string>()> showing;  // "A interstitial", "B Rewarded_Android", ...
  std::function<bool(AdEnd)> end;
};

class AdOverlay {
 public:
  static constexpr double kCloseAfter = 3.0;       // interstitial: seconds before it can be closed
  static constexpr double kRewardSeconds = 5.0;    // rewarded: length of the "video"

  enum class Kind { None, Interstitial, Rewarded, AppOpen };
  static Kind KindOf(std::string_view showing);

  void Connect(FullScreenAds ads) { ads_ = std::move(ads); }
  // An ad network's trace line ("A banner (smart banner, top) shown").
  void OnTrace(std::string_view line);
  void Update(double realDelta);
  void Draw(const Letterbox& letterbox, UiBatch& batch, Font& font) const;

  // A press at a canvas point; true when the overlay took it (a full-screen ad
  // takes every press).
  bool Press(engine::Vec2 canvas);
  // The back key: ends a full-screen ad as its close button would. True when
  // one was up.
  bool Back();

  bool fullScreen() const { return kind_ != Kind::None; }
  bool topBanner() const { return topBanner_; }
  bool mediumRectangle() const { return mediumRectangle_; }
  double shownFor() const { return shownFor_; }

  // Where the close (or continue) control of the full-screen ad is, canvas units.
  static engine::CanvasRect CloseButton(Kind kind);
  static engine::CanvasRect TopBannerRect();
  static engine::CanvasRect MediumRectangleRect();

 private:
  bool closable() const;
  void End(AdEnd how);
  void DrawFullScreen(const Letterbox& letterbox, UiBatch& batch, Font& font) const;
  void DrawBanner(const Letterbox& letterbox, UiBatch& batch, Font& font, const engine::CanvasRect& rect,
                  const char* text) const;

  FullScreenAds ads_;
  Kind kind_ = Kind::None;
  std::string what_;
  double shownFor_ = 0;
  bool topBanner_ = false, mediumRectangle_ = false;
};

}  // namespace desktop
