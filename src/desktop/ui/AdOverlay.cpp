/*
 * Mirrors what the sandbox screen is showing, draws it over the game and turns presses and the
 * back key into the end of an ad. Update comes first in a frame: it stores the canvas screen,
 * rebuilds the banner list, follows the full-screen ad and its time, and works out whether the
 * picture changed. Draw and Press then use that stored state, so the controls take presses where
 * they were drawn. Ending an ad goes through the sandbox screen, found again at each use.
 */
#include "desktop/ui/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/ui/Pictures.h"
#include "desktop/ui/UiRenderer.h"
#include "platform/ads/BannerAreas.h"

namespace desktop {

namespace {

using engine::CanvasRect;
using engine::Color;

const Color kAdBlue{0.16f, 0.42f, 0.86f, 1}, kAdLabel{0.98f, 0.78f, 0.2f, 1}, kCard{0.97f, 0.97f, 0.98f, 1};
const Color kInk{0.12f, 0.13f, 0.16f, 1}, kWhite{1, 1, 1, 1}, kGreen{0.22f, 0.66f, 0.3f, 1};

CanvasRect Rect(float cx, float cy, float w, float h) { return {{cx, cy}, {w, h}}; }

// The full-screen ads are drawn for the 1280x720 reference; on a screen of
// another shape that frame is centred in the safe area. `At` places a
// rectangle given in the frame's units.
struct Frame {
  engine::Vec2 origin;
  // The frame's lower-left corner, as canvas y points up. With the safe area centred on (640, 360)
  // it is (0, 0); a safe area centred 100 units further right moves the whole frame by 100.
  explicit Frame(const engine::CanvasScreen& screen)
      : origin(screen.safe().center - engine::Vec2{engine::kCanvasWidth, engine::kCanvasHeight} * 0.5f) {}
  CanvasRect At(float cx, float cy, float w, float h) const { return Rect(origin.x + cx, origin.y + cy, w, h); }
};

// The close button: a thumb's width on a phone (48 points and more), its
// circle drawn a little inside the part that takes the press.
constexpr float kCloseSide = 104, kCloseCircleInset = 4, kCloseMargin = 12;

}  // namespace

// The return after the switch covers a value outside the enumerators; without it the function
// could run off its end.
AdOverlay::Kind AdOverlay::KindOf(const engine::ads::ScreenAd& ad) {
  switch (ad.kind) {
    case engine::ads::FullScreenAdKind::Interstitial: return Kind::Interstitial;
    case engine::ads::FullScreenAdKind::Rewarded: return Kind::Rewarded;
    case engine::ads::FullScreenAdKind::AppOpen: return Kind::AppOpen;
  }
  return Kind::Interstitial;
}

// Both cards have their top at 650 in the frame: 435 + 215 for the interstitial, 380 + 270 for the
// app-open ad. The app-open card goes down to 110, which leaves room for the button that spans 130
// to 226.
CanvasRect AdOverlay::Card(Kind kind, const engine::CanvasScreen& screen) {
  // The app-open card reaches further down, round its continue button.
  return kind == Kind::AppOpen ? Frame(screen).At(640, 380, 760, 540) : Frame(screen).At(640, 435, 760, 430);
}

CanvasRect AdOverlay::CloseButton(Kind kind, const engine::CanvasScreen& screen) {
  if (kind == Kind::AppOpen) return Frame(screen).At(640, 178, 420, 96);
  const CanvasRect& safe = screen.safe();
  // From the safe area's edges to the button's centre: 104 / 2 + 12 = 64 units, which leaves a gap
  // of 12 between button and edge.
  const float half = kCloseSide / 2 + kCloseMargin;
  return Rect(safe.center.x + safe.size.x / 2 - half, safe.center.y + safe.size.y / 2 - half, kCloseSide, kCloseSide);
}
bool AdOverlay::BannerShown(engine::ads::BannerSize size) const {
  return std::any_of(banners_.begin(), banners_.end(), [&](const ShownBanner& b) { return b.size == size; });
}

namespace {
// Compares in order and exactly, so the same banners listed in another order count as a change.
// Passing both ends makes lists of different lengths unequal instead of reading past the shorter
// one.
bool SameBanners(const std::vector<AdOverlay::ShownBanner>& a, const std::vector<AdOverlay::ShownBanner>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.size == y.size && x.area.center == y.area.center && x.area.size == y.area.size;
  });
}
}  // namespace

void AdOverlay::Update(double realDelta, const engine::CanvasScreen& canvas) {
  screen_ = canvas;
  // With no finder connected, or no screen found, the banner list stays empty and Follow takes
  // down the full-screen ad.
  engine::ads::SandboxScreen* screen = findScreen_ ? findScreen_() : nullptr;
  // The values to compare with are taken before Follow overwrites them. The moved-from vector has
  // no guaranteed contents, hence the clear() before it is filled again.
  std::vector<ShownBanner> before = std::move(banners_);
  const Kind kindBefore = kindDrawn_;
  const uint64_t presentationBefore = presentation_;
  const int countdownBefore = Countdown();
  banners_.clear();
  if (screen)
    for (const engine::ads::ScreenBanner& b : screen->banners())
      banners_.push_back({b.size, engine::ads::BannerArea({b.size, b.position}, canvas)});
  Follow(screen, realDelta);
  // A rewarded "video" moves all the time; an interstitial only as its
  // countdown ticks; the rest holds still.
  changed_ = kind_ != kindBefore || presentation_ != presentationBefore || !SameBanners(before, banners_) ||
             kind_ == Kind::Rewarded || Countdown() != countdownBefore;
  kindDrawn_ = kind_;
}

int AdOverlay::Countdown() const {
  if (kind_ != Kind::Interstitial || closable()) return 0;
  // Rounded up so that the count starts at 3 and does not show 0 while the ad is still held: after
  // 1.2 s, 1.8 s remain and it reads 2.
  return int(std::ceil(kCloseAfter - shownFor_));
}

// Keeps kind_, network_ and presentation_ in step with the ad on the screen, and times it in real
// seconds.
void AdOverlay::Follow(engine::ads::SandboxScreen* screen, double realDelta) {
  const auto* ad = screen && screen->showing() ? &*screen->showing() : nullptr;
  if (!ad) {
    kind_ = Kind::None;
    shownFor_ = 0;
    return;
  }
  // A different presentation number means another ad, even of the same kind, so its time starts
  // from 0. The delta of this update is not added, since the ad was not followed during it.
  if (kind_ == Kind::None || screen->presentation() != presentation_) {
    kind_ = KindOf(*ad);
    network_ = ad->network;
    presentation_ = screen->presentation();
    shownFor_ = 0;
  } else {
    shownFor_ += realDelta;
  }
}

// A rewarded ad may be closed at any moment; what closing early costs is decided in Back, by the
// outcome it reports.
bool AdOverlay::closable() const {
  switch (kind_) {
    case Kind::Interstitial: return shownFor_ >= kCloseAfter;
    case Kind::Rewarded:
    case Kind::AppOpen: return true;
    case Kind::None: return false;
  }
  return false;
}

void AdOverlay::End(engine::ads::AdOutcome how) {
  engine::ads::SandboxScreen* screen = findScreen_ ? findScreen_() : nullptr;
  // The ad is dropped here only when the screen accepts the end. Otherwise kind_ stays as it is
  // and the ad goes on taking presses.
  if (screen && screen->End(how)) kind_ = Kind::None;
}

// Canvas coordinates, tested against the areas and the screen of the last Update.
bool AdOverlay::Press(engine::Vec2 canvas) {
  if (kind_ == Kind::None) {
    // A tap on a banner opens nothing in the sandbox, but it is the banner's.
    return std::any_of(banners_.begin(), banners_.end(), [&](const ShownBanner& b) { return b.area.Contains(canvas); });
  }
  // A press elsewhere, or before the ad may close, does nothing but is still taken, so it cannot
  // reach the game below.
  if (closable() && CloseButton(kind_, screen_).Contains(canvas)) Back();
  return true;
}

bool AdOverlay::Back() {
  if (kind_ == Kind::None) return false;
  if (!closable()) return true;  // as on a phone: the ad holds the back key until it may close
  // The reward depends on the time shown: closing at 4.9 s reports Skipped, at 5 s or later
  // Watched.
  if (kind_ == Kind::Rewarded)
    End(shownFor_ >= kRewardSeconds ? engine::ads::AdOutcome::Watched : engine::ads::AdOutcome::Skipped);
  else
    End(engine::ads::AdOutcome::Closed);
  return true;
}

void AdOverlay::DrawBanner(const Letterbox& letterbox, UiBatch& batch, Font& font, const ShownBanner& banner) const {
  const char* text = banner.size == engine::ads::BannerSize::MediumRectangle
                         ? "Sandbox medium rectangle\nTruck Parking Pro"
                         : "Sandbox banner \xC2\xB7 drive the big rigs!";
  // Sizes below are in canvas units; multiplying by the scale keeps them in proportion to the
  // boxes from CanvasToBox.
  float s = letterbox.scale();
  Box box = CanvasToBox(letterbox, banner.area);
  batch.Rect(box, kAdBlue);
  batch.Rect(box.Part(0, 0.93f, 1, 1), {1, 1, 1, 0.25f});
  // A Box holds its centre and half extents, so the tag is 36 by 20 units, 6 in from the banner's
  // left edge and 4 below its top.
  Box tag{box.cx - box.hw + 24 * s, box.cy + box.hh - 14 * s, 18 * s, 10 * s};
  batch.Rect(tag, kAdLabel, 3 * s);
  font.Draw(batch, "Ad", tag, 14 * s, kInk, engine::TextAlign::Center);
  font.Draw(batch, text, box.Inset(12 * s), 24 * s, kWhite, engine::TextAlign::Center);
}

void AdOverlay::DrawFullScreen(const Letterbox& letterbox, UiBatch& batch, Font& font) const {
  float s = letterbox.scale();
  const Frame frame(screen_);
  auto box = [&](float cx, float cy, float w, float h) { return CanvasToBox(letterbox, frame.At(cx, cy, w, h)); };
  // The backdrop covers the whole screen, beyond the safe area, so nothing of the game shows round
  // the frame.
  batch.Rect(CanvasToBox(letterbox, screen_.whole()), {0.05f, 0.06f, 0.09f, 1});
  char line[96];
  const char* network = network_ == engine::ads::AdNetworkId::B ? "network B" : "network A";
  if (kind_ == Kind::Rewarded) {
    // A "video": a scene that moves, a bar that fills, the seconds to the reward.
    double t = shownFor_;
    Box sky = box(640, 400, 1000, 480);
    Color top{0.35f, 0.62f, 0.95f, 1};
    batch.Rect(sky, {0.75f, 0.86f, 0.98f, 1}, 10 * s, &top);
    batch.Rect(box(640, 210, 1000, 100), {0.36f, 0.5f, 0.3f, 1}, 0);
    // The truck's offset from the middle runs from -550 to 550 at 160 units a second, then starts
    // again at the left, after about 6.9 s. At 5 s it is 800 - 550 = 250.
    float x = float(std::fmod(t * 160.0, 1100.0)) - 550;
    DrawPicture(batch, "truck", box(640 + x, 290, 260, 130), {0.92f, 0.3f, 0.2f, 1});
    float done = float(std::min(1.0, t / kRewardSeconds));
    batch.Rect(box(640, 130, 1000, 14), {1, 1, 1, 0.2f}, 7 * s);
    // The centre moves by half of what the width grows, which holds the left end at 140: half
    // done, the bar is 500 wide round 390 and spans 140 to 640.
    batch.Rect(box(140 + 500 * done, 130, 1000 * done, 14), kAdLabel, 7 * s);
    if (done < 1) {
      // Rounded up as in Countdown: at 3.2 s, 1.8 s remain and the line reads 2.
      std::snprintf(line, sizeof line, "Reward in %d s", int(std::ceil(kRewardSeconds - t)));
      font.Draw(batch, line, box(640, 75, 800, 60), 34 * s, kWhite, engine::TextAlign::Center);
    } else {
      Box notice = box(640, 400, 620, 220);
      batch.Shadow(notice, 16 * s, 0.5f, 14 * s);
      batch.Rect(notice, kCard, 16 * s);
      DrawPicture(batch, "coin", box(640, 450, 90, 90), {0.96f, 0.77f, 0.1f, 1});
      font.Draw(batch, "Reward earned!", box(640, 360, 560, 70), 44 * s, kGreen, engine::TextAlign::Center);
      font.Draw(batch, "Close the ad to collect it", box(640, 75, 800, 60), 28 * s, kWhite, engine::TextAlign::Center);
    }
    std::snprintf(line, sizeof line, "Rewarded video \xC2\xB7 sandbox %s", network);
    font.Draw(batch, line, box(460, 690, 700, 50), 24 * s, {1, 1, 1, 0.7f}, engine::TextAlign::Left);
  } else {
    // An interstitial or app-open ad: a card for another game, with the
    // app-open ad's continue button inside it, under its lines.
    Box card = CanvasToBox(letterbox, Card(kind_, screen_));
    batch.Shadow(card, 20 * s, 0.5f, 16 * s);
    batch.Rect(card, kCard, 20 * s);
    Color artTop{0.3f, 0.55f, 0.92f, 1};
    batch.Rect(box(640, 500, 760, 300), {0.62f, 0.8f, 0.98f, 1}, 20 * s, &artTop);
    DrawPicture(batch, "truck", box(640, 490, 340, 170), {0.96f, 0.6f, 0.1f, 1});
    bool appOpen = kind_ == Kind::AppOpen;
    font.Draw(batch, appOpen ? "Welcome back!" : "Cargo Truck Driver 2", box(640, 312, 700, 60), 40 * s, kInk,
              engine::TextAlign::Center);
    std::snprintf(line, sizeof line, "%s \xC2\xB7 sandbox %s", appOpen ? "App-open ad" : "Interstitial", network);
    font.Draw(batch, line, box(640, 264, 700, 40), 24 * s, {0.4f, 0.42f, 0.48f, 1}, engine::TextAlign::Center);
    if (appOpen) {
      // The same rectangle that Press tests, so the drawn button and the part that takes the press
      // cannot drift apart.
      Box go = CanvasToBox(letterbox, CloseButton(kind_, screen_));
      Color light{0.3f, 0.78f, 0.4f, 1};
      batch.Rect(go, kGreen, 18 * s, &light);
      font.Draw(batch, "Continue to app", go, 32 * s, kWhite, engine::TextAlign::Center);
    }
  }
  // The "Ad" mark in the safe area's top-left corner.
  const CanvasRect& safe = screen_.safe();
  // 60 by 30 units, with its left edge 30 in from the safe area's and its top 15 below.
  Box tag = CanvasToBox(letterbox, Rect(safe.center.x - safe.size.x / 2 + 60, safe.center.y + safe.size.y / 2 - 30, 60, 30));
  batch.Rect(tag, kAdLabel, 6 * s);
  font.Draw(batch, "Ad", tag, 20 * s, kInk, engine::TextAlign::Center);
  // The app-open ad has its continue button in the card, so nothing goes in the corner.
  if (kind_ == Kind::AppOpen) return;
  Box close = CanvasToBox(letterbox, CloseButton(kind_, screen_));
  if (closable()) {
    batch.Circle(close.Inset(kCloseCircleInset * s), {0, 0, 0, 0.55f});
    DrawPicture(batch, "close", close.Inset(30 * s), kWhite);
  } else {
    // Only an interstitial gets here, the one kind that is held at first. Its seconds stand where
    // the close button will appear.
    std::snprintf(line, sizeof line, "%d", Countdown());
    batch.Ring(close.Inset(kCloseCircleInset * s), 4 * s, {1, 1, 1, 0.6f});
    font.Draw(batch, line, close, 34 * s, kWhite, engine::TextAlign::Center);
  }
}

void AdOverlay::Draw(const Letterbox& letterbox, UiBatch& batch, Font& font) const {
  // Banners go into the batch first, so that a full-screen ad covers them.
  for (const ShownBanner& banner : banners_) DrawBanner(letterbox, batch, font, banner);
  if (kind_ != Kind::None) DrawFullScreen(letterbox, batch, font);
}

}  // namespace desktop
