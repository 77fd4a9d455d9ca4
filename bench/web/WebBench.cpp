// The browser build's frame rate: one case of the window's frame-rate
// benchmark (bench/HeaviestLevels.h, as desktop_bench plays them) per page
// load, `?case=NAME[&frames=N][&adaptive=1]`, played at the page's size with
// the frames handed out by the browser. A frame's time is the time between
// two animation frames: in the browser GL calls return before the drawing is
// done and glFinish does not wait for it, so only the rate at which the
// browser can hand out frames tells what SwiftShader's work costs (at most
// the display's 60 a second). With adaptive=1 the 3D view's resolution follows
// that rate, as in the game, and the game steps by the real frame times.
// bench/web/run.mjs loads the page per case and prints the table.
//
// The results go to Module.benchResult: { scene, frames, medianMs, slowestMs,
// objects, scale } (or { error }).

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HeaviestLevels.h"
#include "desktop/FramePacer.h"
#include "desktop/GameWindow.h"
#include "platform/engine/SceneManager.h"
#include "app/StandInServices.h"
#include "platform/scene/BuildListFile.h"

namespace {

constexpr int kSettleFrames = 30;

EM_JS(int, CaseName, (char* buffer, int size), {
  var name = new URLSearchParams(location.search).get("case") || "";
  stringToUTF8(name, buffer, size);
  return name.length;
});
EM_JS(int, FramesAsked, (), { return Number(new URLSearchParams(location.search).get("frames") || 600); });
// As the game plays in the browser: the 3D view's resolution follows the frame rate.
EM_JS(int, AdaptiveAsked, (), { return new URLSearchParams(location.search).get("adaptive") === "1" ? 1 : 0; });
EM_JS(void, Report, (const char* json), { Module.benchResult = JSON.parse(UTF8ToString(json)); });
EM_JS(void, TellPageFirstFrame, (), {
  if (Module.firstFrame) Module.firstFrame();
});

double NowMs() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Bench {
  desktop::GameWindow window;
  std::unique_ptr<engine::World> world;
  std::string scene;
  int frames = 600, frame = 0;
  bool adaptive = false;
  std::vector<double> intervals;
  double lastStart = 0;
};
Bench* run = nullptr;

void Fail(const std::string& why) {
  Report(("{\"error\": \"" + why + "\"}").c_str());
  emscripten_cancel_main_loop();
}

void Finish() {
  emscripten_cancel_main_loop();
  std::vector<double> sorted = run->intervals;
  std::sort(sorted.begin(), sorted.end());
  char json[512];
  std::snprintf(json, sizeof json,
                "{\"scene\": \"%s\", \"frames\": %zu, \"medianMs\": %.3f, \"slowestMs\": %.3f,"
                " \"objects\": %d, \"scale\": %.2f}",
                run->scene.c_str(), sorted.size(), sorted[sorted.size() / 2], sorted.back(),
                run->window.drawnObjects(), double(run->window.sceneScale()));
  Report(json);
}

void Frame() {
  double start = NowMs();
  double interval = run->frame == 0 ? 1000.0 / 60 : start - run->lastStart;
  run->lastStart = start;
  run->window.PollEvents(true);
  run->window.Frame(run->adaptive ? std::min(interval / 1000, desktop::FramePacer::kLongestFrame) : 1.0 / 60.0);
  if (run->frame == 0) TellPageFirstFrame();
  int measured = run->frame++ - kSettleFrames;
  if (measured > 0) run->intervals.push_back(interval);
  if (measured >= run->frames) Finish();
}

}  // namespace

int main() {
  SDL_Init(SDL_INIT_EVENTS);
  run = new Bench;
  char name[64] = {};
  CaseName(name, sizeof name);
  run->scene = name;
  run->frames = std::max(2, FramesAsked());
  auto found = std::find_if(bench::kHeaviestLevels.begin(), bench::kHeaviestLevels.end(),
                            [&](const bench::LevelCase& c) { return run->scene == c.name; });
  if (found == bench::kHeaviestLevels.end()) return Fail("no case " + run->scene), 0;
  auto loaded = engine::ReadBuildList("/scenes");
  if (!loaded) return Fail(loaded.error()), 0;
  engine::BuildList list = *std::move(loaded);
  app::StandInServices services;
  for (auto& [key, value] : found->keys) services.store->SetInt(key, value);
  run->world = std::make_unique<engine::World>(std::move(services.services), list);
  desktop::WindowSettings settings;
  settings.vsync = false;
  if (auto opened = run->window.Open(*run->world, settings); !opened) return Fail(opened.error()), 0;
  if (!run->world->scenes().LoadNow(*list.IndexOf(found->name))) return Fail("cannot load " + run->scene), 0;
  run->adaptive = AdaptiveAsked() != 0;
  run->window.SetAdaptiveResolution(run->adaptive);
  // What a frame costs to draw: every frame, changed or not.
  run->window.SetDrawEveryFrame(true);
  bench::DriveAsAPlayerWould(*run->world);
  emscripten_set_main_loop(Frame, 0, EM_FALSE);
  return 0;
}
