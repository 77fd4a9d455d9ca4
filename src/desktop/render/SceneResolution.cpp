/*
 * Steers the size of an offscreen target by frame times. Measured moves scale_ within the bounds
 * Prepare derives from the window, Begin binds a target of that size, and End copies the picture
 * to the screen and resets the flags. End does its work only after a Begin or BeginWarming that
 * went offscreen. The target's storage grows but does not shrink; smaller pictures use part of it.
 */
#include "desktop/render/SceneResolution.h"

#include <algorithm>
#include <cmath>

namespace desktop {

// Zero handles mean no target was made, and then no GL call is made either; otherwise the GL
// context must still be current.
SceneResolution::~SceneResolution() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void SceneResolution::Measured(double drawSeconds) {
  if (!adaptive_) return;
  // The first frame seeds the average; later ones weigh a tenth, so at 10 ms a single 60 ms frame
  // lifts it to 15 ms. It keeps running while settle_ counts down: after 30 frames about 4%
  // (0.9^30) of the old size's timing is left.
  average_ = average_ == 0 ? drawSeconds : average_ * 0.9 + drawSeconds * 0.1;
  if (settle_ > 0) {
    --settle_;
    return;
  }
  float next = scale_;
  if (average_ > kBudgetSeconds)
    next = std::max(smallest_, scale_ - kStepDown);
  else if (average_ < kRoomSeconds)
    next = std::min(largest_, scale_ + kStepUp);
  if (next != scale_) {
    scale_ = next;
    settle_ = 30;
  }
}

void SceneResolution::Allocate(int width, int height) {
  // Each side grows on its own: 800x600 followed by 600x700 gives 800x700.
  if (width <= width_ && height <= height_ && framebuffer_) return;
  width_ = std::max(width, width_);
  height_ = std::max(height, height_);
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // Made up front (Prepare, after the window grew): the frame goes on to the screen.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int SceneResolution::Scaled(int side, float scale, int smallest) {
  return std::max(smallest, int(std::lround(float(side) * scale)));
}

float SceneResolution::LargestFor(double pixels) {
  // The budget counts pixels but the fraction applies to each side, hence the root: 2560x1440 is
  // four times the budget and gets 0.5.
  return pixels <= kMostPixels ? 1.0f : float(std::sqrt(kMostPixels / pixels));
}

float SceneResolution::SmallestFor(double pixels) {
  float fewest = pixels <= kFewestPixels ? 1.0f : float(std::sqrt(kFewestPixels / pixels));
  // For 2560x1440 the root gives 0.25, below kSmallest, so 0.25 holds. The outer min keeps this
  // bound from passing LargestFor, as std::clamp requires.
  return std::min(LargestFor(pixels), std::min(kSmallest, fewest));
}

void SceneResolution::AllocateLargest(const Letterbox& screen) {
  // The extra 0.01 leaves room for rounding in scale_, so a frame at 0.95 need not grow the
  // target.
  const float largest = std::min(largest_, kLargestReduced) + 0.01f;
  Allocate(Scaled(screen.drawableWidth(), largest, 16), Scaled(screen.drawableHeight(), largest, 9));
}

void SceneResolution::Prepare(const Letterbox& screen) {
  const double pixels = double(screen.drawableWidth()) * double(screen.drawableHeight());
  largest_ = LargestFor(pixels);
  smallest_ = SmallestFor(pixels);
  // A window grown past the budget starts at its largest; one that shrank
  // keeps its fraction where the budget still allows it.
  if (adaptive_) scale_ = std::clamp(scale_, smallest_, largest_);
  if (adaptive_ && framebuffer_) AllocateLargest(screen);
}

bool SceneResolution::Bind(const Letterbox& screen, int width, int height) {
  Allocate(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    scaled_ = screen.ScaledTo(width, height);
    return true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  scale_ = 1;
  adaptive_ = false;  // this driver cannot: stay at full size
  return false;
}

const Letterbox& SceneResolution::Begin(const Letterbox& screen) {
  // Float steps may stop just short of 1, which counts as full size.
  offscreen_ = scale_ < 0.999f;
  if (!offscreen_) return screen;
  offscreen_ = Bind(screen, Scaled(screen.drawableWidth(), scale_, 16), Scaled(screen.drawableHeight(), scale_, 9));
  return offscreen_ ? scaled_ : screen;
}

const Letterbox* SceneResolution::BeginWarming(const Letterbox& screen) {
  if (!adaptive_) return nullptr;
  AllocateLargest(screen);
  const float largest = std::min(largest_, kLargestReduced);
  offscreen_ = Bind(screen, Scaled(screen.drawableWidth(), largest, 16), Scaled(screen.drawableHeight(), largest, 9));
  warming_ = offscreen_;
  return offscreen_ ? &scaled_ : nullptr;
}

void SceneResolution::End(const Letterbox& screen) {
  if (!offscreen_) return;
  const PixelRect& from = scaled_.viewport();
  const PixelRect& to = screen.viewport();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  if (warming_) {
    // The same stretch, into the screen's middle pixel only.
    glEnable(GL_SCISSOR_TEST);
    glScissor(to.x + to.width / 2, to.y + to.height / 2, 1, 1);
  } else {
    // The scissor clips blits too, so one left on would cut the picture.
    glDisable(GL_SCISSOR_TEST);
  }
  glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                    to.y + to.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  offscreen_ = warming_ = false;
}

}  // namespace desktop
