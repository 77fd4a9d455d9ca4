// Desktop frame rate: plays the heaviest level of each gameplay scene in the
// window for a fixed number of frames at 1280x720 and reports the frames per
// second (median frame), the slowest frame after the scene has loaded (after
// 30 settling frames), the first frame that drew the 3D view and the slowest
// settling frame, the first frame drawn below full scale, the CPU time per
// frame, the objects drawn, and the draw calls and triangles per frame (the
// mean and the most: figures that hold on any machine). Run it under Xvfb to measure Mesa's software renderer:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/desktop_bench
//
// Options: --scenes DIR (a scene folder with build.json; default the game's),
// --frames N (default 600), --only NAME, --screenshot-dir DIR (a PNG of each
// case's last frame), --adaptive (the 3D view's resolution follows the frame
// rate, as in a game played in the window; the table then shows the scale it
// settled at). The first-frame time of the game itself is measured by
// starting truckgame with TRUCKGAME_TIMING=1 (see bench/README.md).

#ifdef TRUCK_HAS_DESKTOP

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "HeaviestLevels.h"
#include "desktop/GameWindow.h"
#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/scene/BuildListFile.h"

namespace {

using Case = bench::LevelCase;
const std::vector<Case>& kGameCases = bench::kHeaviestLevels;

struct Result {
  double medianMs = 0, slowestMs = 0, meanMs = 0;
  double cpuMsPerFrame = 0;  // every thread's CPU time (llvmpipe's too): the work, whatever the load
  int objects = 0;
  float scale = 1;
  // From the scene's load: the first frame that drew the 3D view (after the
  // level's fade), and the slowest of the settling frames.
  double first3dMs = 0, slowestSettlingMs = 0;
  // The first frame drawn below full scale (adaptive resolution), 0 if none.
  double firstScaledMs = 0;
  // Draw calls and triangles per frame: the mean of the timed frames, and the most.
  double meanCalls = 0, meanTriangles = 0;
  int mostCalls = 0;
  long long mostTriangles = 0;
};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

bool RunCase(const engine::BuildList& list, const Case& c, int frames, const char* shotDir, bool adaptive,
             Result& out) {
  auto index = list.IndexOf(c.name);
  if (!index) return false;
  desktop::GameWindow window;
  app::StandInServices services;
  for (auto& [key, value] : c.keys) services.store->SetInt(key, value);
  auto world = std::make_unique<engine::World>(std::move(services.services), list);
  desktop::WindowSettings settings;
  settings.vsync = false;
  if (auto opened = window.Open(*world, settings); !opened) {
    std::fprintf(stderr, "desktop_bench: %s\n", opened.error().c_str());
    std::exit(2);
  }
  window.SetAdaptiveResolution(adaptive);
  // What a frame costs to draw: every frame, changed or not.
  window.SetDrawEveryFrame(true);
  // From the menu, as a player comes to a level: its screens (whose panels
  // hide the 3D view) are where the window warms the renderer up.
  if (auto menu = list.IndexOf("menu"); menu && *menu != *index && world->scenes().LoadNow(*menu))
    for (int i = 0; i < 10; ++i) {
      window.PollEvents(true);
      window.Frame(1.0 / 60.0);
    }
  if (!world->scenes().LoadNow(*index)) return false;
  bench::DriveAsAPlayerWould(*world);
  // One frame as the game draws it, up to glFinish, so that the GPU's (here:
  // llvmpipe's) work counts in the frame it belongs to.
  auto timedFrame = [&] {
    const float scaleBefore = window.sceneScale();
    auto start = std::chrono::steady_clock::now();
    window.PollEvents(true);
    window.Frame(1.0 / 60.0);
    glFinish();
    double ms = Ms(std::chrono::steady_clock::now() - start);
    if (scaleBefore < 0.999f && out.firstScaledMs == 0) out.firstScaledMs = ms;
    return ms;
  };
  // Let the scene settle (first frames build caches and start sequences).
  for (int i = 0; i < 30; ++i) {
    double ms = timedFrame();
    out.slowestSettlingMs = std::max(out.slowestSettlingMs, ms);
    if (window.sceneDrawn() && out.first3dMs == 0) out.first3dMs = ms;
  }
  std::vector<double> times;
  times.reserve(size_t(frames));
  double cpuStart = CpuMs();
  long long calls = 0, triangles = 0;
  for (int i = 0; i < frames; ++i) {
    times.push_back(timedFrame());
    if (out.first3dMs == 0 && window.sceneDrawn()) out.first3dMs = times.back();
    const desktop::DrawStats& drawn = window.drawStats();
    calls += drawn.calls;
    triangles += drawn.triangles;
    out.mostCalls = std::max(out.mostCalls, drawn.calls);
    out.mostTriangles = std::max(out.mostTriangles, drawn.triangles);
  }
  out.cpuMsPerFrame = (CpuMs() - cpuStart) / frames;
  out.meanCalls = double(calls) / frames;
  out.meanTriangles = double(triangles) / frames;
  out.objects = window.drawnObjects();
  out.scale = window.sceneScale();
  if (shotDir)
    if (auto shot = window.Screenshot(std::string(shotDir) + "/" + c.name + ".png"); !shot)
      std::fprintf(stderr, "desktop_bench: %s\n", shot.error().c_str());
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  out.medianMs = sorted[sorted.size() / 2];
  out.slowestMs = sorted.back();
  double sum = 0;
  for (double t : times) sum += t;
  out.meanMs = sum / double(times.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sceneDir = TRUCK_SCENE_DIR;
  int frames = 600;
  const char* only = nullptr;
  const char* shotDir = nullptr;
  bool adaptive = false;
  for (int i = 1; i < argc; ++i) {
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (!std::strcmp(argv[i], "--adaptive")) adaptive = true;
    else if (!std::strcmp(argv[i], "--scenes")) sceneDir = value();
    else if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(value()));
    else if (!std::strcmp(argv[i], "--only")) only = value();
    else if (!std::strcmp(argv[i], "--screenshot-dir")) shotDir = value();
  }
  auto loaded = engine::ReadBuildList(sceneDir);
  if (!loaded) {
    std::fprintf(stderr, "desktop_bench: %s\n", loaded.error().c_str());
    return 2;
  }
  engine::BuildList list = *std::move(loaded);
  SDL_Init(SDL_INIT_EVENTS);
  std::vector<Case> cases = kGameCases;
  // A scene folder of another game (the window tests' own) is measured scene by scene.
  if (!list.IndexOf("truck_parking"))
    for (auto& entry : list.scenes) cases.push_back({strdup(entry.name.c_str()), {}});
  std::printf("%-16s %6s %7s %8s %8s %8s %8s %7s %6s %6s %9s %10s %6s\n", "scene", "fps", "median", "slowest",
              "first3d", "settle", "scaled1", "cpu", "calls", "most", "triangles", "most", "scale");
  std::printf("%-16s %6s %7s %8s %8s %8s %8s %7s %6s %6s %9s %10s %6s\n", "", "", "ms", "ms", "ms", "ms", "ms",
              "ms", "/frame", "", "/frame", "", "");
  for (const Case& c : cases) {
    if (only && std::strcmp(only, c.name)) continue;
    Result r;
    if (!RunCase(list, c, frames, shotDir, adaptive, r)) continue;
    std::printf("%-16s %6.1f %7.2f %8.2f %8.2f %8.2f %8.2f %7.2f %6.1f %6d %9.0f %10lld %6.2f\n", c.name,
                1000.0 / r.medianMs, r.medianMs, r.slowestMs, r.first3dMs, r.slowestSettlingMs, r.firstScaledMs,
                r.cpuMsPerFrame, r.meanCalls, r.mostCalls, r.meanTriangles, r.mostTriangles, r.scale);
    std::fflush(stdout);
  }
  SDL_Quit();
  return 0;
}

#else
#include <cstdio>
int main() {
  std::puts("desktop_bench: this build has no desktop runtime (TRUCK_DESKTOP is off)");
  return 0;
}
#endif
