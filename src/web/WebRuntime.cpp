#include "web/WebRuntime.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/GameServices.h"
#include "app/Options.h"
#include "app/SandboxAds.h"
#include "app/SceneFolder.h"
#include "desktop/DesktopServices.h"
#include "desktop/FramePacer.h"
#include "desktop/GameWindow.h"
#include "platform/engine/World.h"
#include "platform/vehicle/MobileControls.h"
#include "web/BrowserProgress.h"
#include "web/PhoneFeedback.h"
#include "web/WebProbe.h"

namespace web {

namespace {

// Where the page's data put the scenes (the web build's --preload-file).
constexpr const char* kSceneFolder = "/scenes";

EM_JS(double, PageTiltReading, (), {
  var tilt = Module.truckPage.tilt;
  return typeof tilt === 'number' ? tilt : NaN;
});
EM_JS(void, WantTilt, (), { Module.truckPage.wantTilt = true; });
// The page's safe area (page.js), CSS pixels in from the left, right, top and bottom.
EM_JS(void, PageSafeArea, (float* insets), {
  var area = Module.truckPage.safeArea;
  HEAPF32[(insets >> 2) + 0] = area.left;
  HEAPF32[(insets >> 2) + 1] = area.right;
  HEAPF32[(insets >> 2) + 2] = area.top;
  HEAPF32[(insets >> 2) + 3] = area.bottom;
});
EM_JS(void, TellPageFirstFrame, (), {
  if (Module.firstFrame) Module.firstFrame();
});
EM_JS(void, TellPageFailed, (const char* reason), {
  var text = UTF8ToString(reason);
  if (Module.failed) Module.failed(text);
  else console.error(text);
});

// The device's motion sensor as the page reads it (page.js).
class PageTilt final : public desktop::TiltSensor {
 public:
  std::optional<float> Tilt() override {
    double tilt = PageTiltReading();
    if (std::isnan(tilt)) return std::nullopt;
    return float(tilt);
  }
};

class BrowserGame {
 public:
  bool Start();
  void Frame();
  // The tab was hidden or shown: the app goes to the background (or comes
  // back) now, not at the next frame, which a hidden tab does not get.
  void VisibilityChanged() { window_.PollEvents(false); }
  engine::World& world() { return *world_; }

 private:
  bool Fail(const std::string& reason);
  // The canvas keeps inside the page's safe area, as the browser has it now.
  void FollowSafeArea();

  app::Options options_;
  desktop::GameWindow window_;
  std::unique_ptr<engine::World> world_;
  desktop::FramePacer pacer_;
  BrowserProgress progress_;
  PhoneFeedback feedback_;
  bool firstShown_ = false;
  bool askedForTilt_ = false;
  engine::Insets safeArea_;
};

std::unique_ptr<BrowserGame> theGame;

bool BrowserGame::Fail(const std::string& reason) {
  std::fprintf(stderr, "truckgame: %s\n", reason.c_str());
  TellPageFailed(reason.c_str());
  return false;
}

bool BrowserGame::Start() {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return Fail(SDL_GetError());
  options_.sceneDir = kSceneFolder;
  options_.dataDir = progress_.folder();
  // A new game each time, as a person playing in the window gets.
  options_.seed = app::RunSeed(options_, desktop::ClockSeed());
  auto buildList = app::ReadBuildList(options_);
  if (!buildList) return Fail(buildList.error());

  world_ = std::make_unique<engine::World>(desktop::MakeDesktopServices(options_), std::move(*buildList));
  world_->log().AddListener([](const std::string& line) { std::printf("%s\n", line.c_str()); });
  app::InstallSandboxAds(options_, *world_);
  window_.UseTiltSensor(std::make_unique<PageTilt>());
  if (auto opened = window_.Open(*world_, desktop::WindowSettings{}); !opened)
    return Fail("the game cannot draw on this page (" + opened.error() + ")");
  FollowSafeArea();
  progress_.Start(*world_);
  if (!world_->Boot()) return Fail("the first scene cannot be loaded");
  window_.SetAdaptiveResolution(true);
  return true;
}

void BrowserGame::FollowSafeArea() {
  float insets[4] = {};
  PageSafeArea(insets);
  const engine::Insets now{insets[0], insets[1], insets[2], insets[3]};
  if (now == safeArea_) return;
  safeArea_ = now;
  window_.SetSafeInsets(now);
}

void BrowserGame::Frame() {
  FollowSafeArea();
  window_.PollEvents(false);
  // The page asks for the motion sensor once the tilt is chosen (page.js).
  if (!askedForTilt_ && engine::MobileControls::Of(*world_).scheme() == engine::ControlScheme::Tilt) {
    askedForTilt_ = true;
    WantTilt();
  }
  window_.Frame(pacer_.Delta());
  if (!firstShown_) {
    firstShown_ = true;
    TellPageFirstFrame();
  }
  progress_.AfterFrame();
  feedback_.AfterFrame(*world_);
}

void OneFrame() { theGame->Frame(); }

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent*, void*) {
  theGame->VisibilityChanged();
  return EM_FALSE;
}

}  // namespace

bool Start() {
  theGame = std::make_unique<BrowserGame>();
  if (!theGame->Start()) return false;
  SetProbedWorld(&theGame->world());
  // After the window's own handler (registered as it opened), which queues
  // the event this one then takes.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  emscripten_set_main_loop(OneFrame, 0, EM_FALSE);
  return true;
}

}  // namespace web
