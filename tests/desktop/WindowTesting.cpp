/*
 * Gives the window tests a display, runs the game in it and measures what it drew. The parts meet
 * in the process environment: VirtualDisplay sets DISPLAY for as long as it lives, so it has to
 * exist before PlayInWindow starts the game, which adds the audio and sanitizer variables around
 * the run. Png turns a picture file into packed RGB bytes that its measures walk, and SceneLayout
 * loads the same scene files into a world of its own to say which pixel and which colour to
 * expect.
 */
#include "WindowTesting.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/engine/Camera.h"
#include "platform/engine/CanvasPlacement.h"
#include "platform/core/GameObject.h"
#include "app/StandInServices.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneLoader.h"
#include "support/ShippedScenes.h"

namespace window_tests {

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Blocks until the server writes its display number and a newline to the pipe, or until the pipe
// closes without one. On failure pid_ stays -1 and why_ holds the reason.
VirtualDisplay::VirtualDisplay() {
  int fds[2];
  if (pipe(fds) != 0) {
    why_ = "no pipe";
    return;
  }
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The server dies with this test process, even one that crashes, and
    // keeps off its output (a pipe a test runner may be reading).
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, 0);
    dup2(devNull, 1);
    dup2(devNull, 2);
    // The write end survives the exec because pipe() sets no close-on-exec flag, so its number
    // still means the same pipe in the server.
    std::string fd = std::to_string(fds[1]);
    // -displayfd: the server picks a free display itself and tells us which,
    // so tests running side by side never race for one.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    // Reached only when execlp fails. _exit skips the exit handlers and stream buffers copied from
    // the test process.
    _exit(127);
  }
  // The parent drops its own write end, or the read below would never see end of file when the
  // child dies without answering.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // After a failed fork no writer is left, so the read ended at once with no digits, and there is
  // no child to reap.
  if (pid < 0 || number.empty()) {
    why_ = "Xvfb did not start (scripts/install-deps installs it)";
    if (pid > 0) waitpid(pid, nullptr, 0);
    return;
  }
  pid_ = pid;
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Reaping waits for the server to be gone before DISPLAY is cleared, and leaves no zombie.
  waitpid(pid_, nullptr, 0);
  unsetenv("DISPLAY");
}

std::optional<Png> Png::Load(const fs::path& file) {
  int w = 0, h = 0, channels = 0;
  // The final 3 asks for RGB whatever the file holds, so each pixel takes exactly three bytes.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
  if (!data) return std::nullopt;
  Png png;
  png.width_ = w;
  png.height_ = h;
  png.rgb_.assign(data, data + size_t(w) * size_t(h) * 3);
  stbi_image_free(data);
  return png;
}

// Points outside the picture read the nearest edge pixel: at width 1280, x = 1300 gives column
// 1279.
Rgb Png::At(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const unsigned char* p = &rgb_[(size_t(y) * size_t(width_) + size_t(x)) * 3];
  return {p[0], p[1], p[2]};
}

// With half = 3 this averages 49 samples. Near an edge the clamping in At counts edge pixels more
// than once, and the division rounds down.
Rgb Png::Mean(int x, int y, int half) const {
  long r = 0, g = 0, b = 0, n = 0;
  for (int dy = -half; dy <= half; ++dy)
    for (int dx = -half; dx <= half; ++dx) {
      Rgb c = At(x + dx, y + dy);
      r += c.r, g += c.g, b += c.b, ++n;
    }
  return {int(r / n), int(g / n), int(b / n)};
}

int Png::DistinctColours() const {
  std::set<int> seen;
  // Packs the top four bits of each channel into one key: (255, 128, 16) gives 15, 8 and 1, so
  // 3969. Channel values 16 to 31 count as the same.
  for (size_t i = 0; i + 2 < rgb_.size(); i += 3) seen.insert((rgb_[i] >> 4) << 8 | (rgb_[i + 1] >> 4) << 4 | (rgb_[i + 2] >> 4));
  return int(seen.size());
}

// The tolerance bounds the sum of the three channel differences: a pixel 10 off in each channel is
// 30 away. An empty picture gives 0.
double Png::ShareNear(Rgb colour, int tolerance) const {
  size_t near = 0, all = rgb_.size() / 3;
  for (size_t i = 0; i + 2 < rgb_.size(); i += 3)
    if (Rgb{rgb_[i], rgb_[i + 1], rgb_[i + 2]}.DistanceTo(colour) <= tolerance) ++near;
  return all ? double(near) / double(all) : 0;
}

double Png::MeanDifference(const Png& other, int top, int bottom) const {
  double sum = 0;
  long n = 0;
  // Rows are clipped to this picture, and a range with no rows left gives 0.
  for (int y = std::max(0, top); y < std::min(bottom, height_); ++y)
    for (int x = 0; x < width_; ++x, ++n) sum += At(x, y).DistanceTo(other.At(x, y));
  return n ? sum / double(n) : 0;
}

Outcome PlayInWindow(const std::string& script, const fs::path& sceneDir, const ScratchDir& dir,
                     std::vector<std::string> extra, const fs::path& audioFile) {
  fs::path file = dir.File("window.play", script);
  if (audioFile.empty()) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  } else {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
  }
  // Mesa's renderer allocates from code built without frame pointers, so
  // sanitizer builds cannot tell its lasting allocations from leaks: window
  // runs go without the leak check (the game's code has it in every other test).
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  std::vector<std::string> args{"--scenes", sceneDir.string(), "--data-dir", (dir.path() / "data").string(),
                                "--script", file.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  Outcome run = testsupport::RunTruckgame(args);
  // Cleared so that one run's audio choice does not reach the next; ASAN_OPTIONS stays set.
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  return run;
}

// Members are destroyed in reverse order, so the world goes before the services object.
struct SceneLayout::Loaded {
  app::StandInServices services;
  std::unique_ptr<engine::World> world;
};

// Throws when the scene is not in the build list or does not load, so a constructed layout has its
// scene installed.
SceneLayout::SceneLayout(const fs::path& sceneDir, const std::string& sceneName, const engine::CanvasScreen& screen)
    : loaded_(std::make_unique<Loaded>()) {
  engine::BuildList list = testing_support::BuildListOf(sceneDir);
  auto index = list.IndexOf(sceneName);
  if (!index) throw std::runtime_error("no scene " + sceneName + " in " + sceneDir.string());
  loaded_->world = std::make_unique<engine::World>(std::move(loaded_->services.services), list);
  loaded_->world->SetScreen(screen);
  engine::SceneLoad scene = engine::LoadSceneFile(*loaded_->world, list, *index);
  if (!scene) throw std::runtime_error("scene " + sceneName + " does not load");
  loaded_->world->InstallScene(std::move(*scene));
}

// Defaulted here because unique_ptr needs the complete Loaded type to delete it.
SceneLayout::~SceneLayout() = default;

engine::GameObject& SceneLayout::Object(const std::string& nameOrPath) const {
  engine::GameObject* o = loaded_->world->Find(nameOrPath);
  if (!o) throw std::runtime_error("no object " + nameOrPath);
  return *o;
}

engine::CanvasRect SceneLayout::CanvasRectOf(const std::string& nameOrPath) const {
  return engine::CanvasRectOf(Object(nameOrPath));
}

engine::Vec2 SceneLayout::WindowPoint(const std::string& nameOrPath) const {
  engine::CanvasRect r = CanvasRectOf(nameOrPath);
  // Canvas y runs up and window y runs down: on a screen 720 high, a centre at y = 620 lies 100
  // from the top.
  return {r.center.x, loaded_->world->screen().size().y - r.center.y};
}

engine::Color SceneLayout::ImageColour(const std::string& nameOrPath) const {
  auto* image = Object(nameOrPath).GetComponent<engine::Image>();
  if (!image) throw std::runtime_error(nameOrPath + " has no Image");
  return image->color;
}

engine::Vec2 SceneLayout::Project(const std::string& cameraObject, engine::Vec3 world) const {
  const engine::GameObject& camera = Object(cameraObject);
  const auto* settings = camera.GetComponent<engine::Camera>();
  const engine::Vec2 screen = loaded_->world->screen().size();
  // Undoing the camera's position and rotation leaves the point in camera space, with z as depth;
  // the result holds for points in front, where z is positive.
  engine::Vec3 local = camera.transform().rotation().Inverse().Rotate(world - camera.transform().position());
  float tanY = std::tan(settings->FieldOfViewOn(screen.x / screen.y) * engine::kDegToRad / 2);
  float tanX = tanY * screen.x / screen.y;
  float x = local.x / (local.z * tanX), y = local.y / (local.z * tanY);
  // Maps -1..1 to the screen with y flipped: on 1280x720, a point on the camera's axis lands at
  // (640, 360).
  return {(x + 1) / 2 * screen.x, (1 - y) / 2 * screen.y};
}

}  // namespace window_tests
