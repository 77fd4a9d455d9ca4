/*
 * Runs a world and its window inside the test process, with input injected by hand and time moved
 * on only by Frames. The constructor builds the world, then the sandbox networks, then the window.
 * Input helpers inject and then poll at once, so a press is handled without a world step, and Shot
 * goes through a file to come back as a Png. SDL, the audio variable and the leak switch belong to
 * the whole process, and the destructor puts them back.
 */
#include "WindowedGame.h"

#include <cstdlib>

#include "platform/ads/BannerAreas.h"
#include "platform/ads/Sandbox.h"
#include "platform/scene/SceneLoader.h"
#include "support/ShippedScenes.h"

// The leak checker's switch, present in sanitizer builds only.
extern "C" void __lsan_disable() __attribute__((weak));
// Weak, so the address is null without the sanitizer and has to be tested before a call.
extern "C" void __lsan_enable() __attribute__((weak));

namespace window_tests {

WindowedGame::WindowedGame(std::initializer_list<std::pair<const char*, int>> keys, const fs::path& sceneDir) {
  // Mesa's lasting allocations come from code without frame pointers, which
  // the leak checker cannot tell from leaks (see PlayInWindow).
  if (__lsan_disable) __lsan_disable();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    // World and window are still null here, so a test checks failure() before using the accessors.
    failure_ = SDL_GetError();
    return;
  }
  engine::BuildList list = testing_support::BuildListOf(sceneDir);
  // Set before the world exists, so anything it reads from the store finds them.
  for (const auto& [key, value] : keys) services_.store->SetInt(key, value);
  world_ = std::make_unique<engine::World>(std::move(services_.services), std::move(list));
  // No loads fill: the screen shows only what the test puts on it.
  screen_ = engine::ads::InstallSandboxNetworks({.fillA = 0, .fillB = 0}, *world_).get();
  window_ = std::make_unique<desktop::GameWindow>();
  desktop::WindowSettings settings;
  settings.vsync = false;
  if (auto opened = window_->Open(*world_, settings); !opened) failure_ = opened.error();
}

WindowedGame::~WindowedGame() {
  // Member order alone would destroy the window before the world; these resets reverse that.
  world_.reset();
  window_.reset();  // its GL objects go while SDL still holds the context
  SDL_Quit();
  unsetenv("SDL_AUDIODRIVER");
  if (__lsan_enable) __lsan_enable();
}

bool WindowedGame::Load(const std::string& scene) {
  auto index = world_->scenes().buildList().IndexOf(scene);
  // An unknown name gives false without trying a load.
  return index && world_->scenes().LoadNow(*index);
}

bool WindowedGame::LoadText(const std::string& json) {
  auto loaded = engine::LoadSceneText(*world_, TRUCK_TEST_DIR, "test.json", json);
  if (!loaded) {
    for (const std::string& e : loaded.error()) ADD_FAILURE() << e;
    return false;
  }
  world_->InstallScene(std::move(*loaded));
  return true;
}

void WindowedGame::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    window_->PollEvents(true);
    // The step is fixed however long drawing takes: 60 frames are one second of game time.
    window_->Frame(1.0 / 60);
  }
}

void WindowedGame::ShowBanners() {
  for (engine::ads::BannerPlace place : {engine::ads::kTopBanner, engine::ads::kMediumRectangle})
    screen_->ShowBanner(screen_->NewBannerId(), {place.size, place.position, "test"});
  Redraw();
}

void WindowedGame::Pointer(engine::Vec2 canvas, bool down) {
  // Going through the letterbox keeps canvas points valid after a Resize.
  const engine::Vec2 at = window_->letterbox().CanvasToWindow(canvas);
  window_->InjectPointer(at.x, at.y, down);
  window_->PollEvents(true);
}

void WindowedGame::Resize(int width, int height, engine::Insets safe) {
  window_->Resize(width, height);
  window_->SetSafeInsets(safe);
  Frames(1);
}

engine::Button* WindowedGame::PressAt(engine::Vec2 canvas) {
  Pointer(canvas, true);
  engine::Button* held = nullptr;
  // If several buttons report being pressed, the last one found is returned.
  for (engine::Button* b : world_->FindAll<engine::Button>())
    if (b->pressed()) held = b;
  window_->InjectPointer(-10, -10, false);  // off the window: let go, no click
  window_->PollEvents(true);
  return held;
}

void WindowedGame::ClickAt(engine::Vec2 canvas) {
  Pointer(canvas, true);
  Pointer(canvas, false);
}

void WindowedGame::Key(SDL_Scancode key) {
  // Both events are queued before a single poll, while ClickAt polls after each.
  window_->InjectKey(key, true);
  window_->InjectKey(key, false);
  window_->PollEvents(true);
}

Png WindowedGame::Shot(const ScratchDir& dir, const std::string& name) {
  fs::path file = dir.path() / name;
  auto written = window_->Screenshot(file);
  if (!written) ADD_FAILURE() << written.error();
  auto png = Png::Load(file);
  if (!png) ADD_FAILURE() << "no screenshot " << name;
  // On failure the test is already marked failed and gets an empty picture, 0 by 0.
  return png ? *png : Png{};
}

}  // namespace window_tests
