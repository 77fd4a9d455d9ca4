#pragma once
// What the window tests share: a virtual display of their own (Xvfb, asked for
// a free display number, so tests may run side by side), truckgame played in
// it with a script, the PNGs it writes, and the places and colours that the
// scene files fix, read through the engine's own scene loader.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "headless/Truckgame.h"
#include "platform/core/Math.h"
#include "platform/engine/CanvasScreen.h"
#include "platform/core/RectTransform.h"

namespace engine {
class GameObject;
}

namespace window_tests {

namespace fs = std::filesystem;
using testsupport::Outcome;
using testsupport::ScratchDir;

// An Xvfb server with a 1280x720 screen for this test process; DISPLAY points
// to it while it lives.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  bool ok() const { return pid_ > 0; }
  const std::string& why() const { return why_; }

 private:
  int pid_ = -1;
  std::string why_;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
  static Rgb Of(const engine::Color& c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }
  int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

class Png {
 public:
  static std::optional<Png> Load(const fs::path& file);
  int width() const { return width_; }
  int height() const { return height_; }
  // (x, y) from the top-left.
  Rgb At(int x, int y) const;
  // The mean colour of a square of side 2*half+1 around (x, y).
  Rgb Mean(int x, int y, int half = 3) const;
  // How many different colours (at 4 bits a channel) the picture holds.
  int DistinctColours() const;
  // The share of pixels within `tolerance` of `colour`.
  double ShareNear(Rgb colour, int tolerance) const;
  // The mean difference per pixel from another picture of the same size, in
  // rows [top, bottom): how much changed.
  double MeanDifference(const Png& other, int top, int bottom) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> rgb_;
};

// Plays `script` in the window on `sceneDir` with a fresh data folder; extra
// arguments follow. The audio goes to `audioFile` through SDL's disk driver
// when given, else to no device.
Outcome PlayInWindow(const std::string& script, const fs::path& sceneDir, const ScratchDir& dir,
                     std::vector<std::string> extra = {}, const fs::path& audioFile = {});

// A loaded scene of a scene folder, to look up where things are and what
// colour they have, on a screen of canvas units (the 1280x720 window unless
// given another).
class SceneLayout {
 public:
  SceneLayout(const fs::path& sceneDir, const std::string& sceneName, const engine::CanvasScreen& screen = {});
  ~SceneLayout();
  engine::GameObject& Object(const std::string& nameOrPath) const;
  // Where an element is on the canvas (units, y up).
  engine::CanvasRect CanvasRectOf(const std::string& nameOrPath) const;
  // Its centre in canvas units from the screen's top-left: window pixels in
  // a 1280x720 window.
  engine::Vec2 WindowPoint(const std::string& nameOrPath) const;
  engine::Color ImageColour(const std::string& nameOrPath) const;
  // Where a world point appears through a camera object filling the screen,
  // in canvas units from the top-left.
  engine::Vec2 Project(const std::string& cameraObject, engine::Vec3 world) const;

 private:
  struct Loaded;
  std::unique_ptr<Loaded> loaded_;
};

inline const fs::path kGameScenes = TRUCK_SCENE_DIR;
inline const fs::path kOwnScenes = TRUCK_TEST_DIR "/desktop/scenes";

}  // namespace window_tests
