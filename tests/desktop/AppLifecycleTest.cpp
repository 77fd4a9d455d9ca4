// The window's platform events as the game hears them: minimising or hiding
// the window sends it to the background, showing it again brings it back, the
// phone's own application events do the same; moving, resizing or leaving the
// window for another (a window manager's doings) keep it playing, with the
// keys let go. In the background the held controls let go and no frames run,
// and a full-screen ad holds the game there whatever the window does.

#ifdef TRUCK_HAS_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include "WindowTesting.h"
#include "desktop/GameWindow.h"
#include "platform/ads/Sandbox.h"
#include "app/StandInServices.h"
#include "platform/engine/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/vehicle/MobileControls.h"

// The leak checker's switch, present in sanitizer builds only.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace window_tests {
namespace {

const char* kScene = R"({ "name": "hud", "objects": [
  { "name": "Canvas", "children": [
    { "name": "Gas", "rect": { "anchor": "center", "size": [200, 200] }, "components": [ { "type": "Button" } ] } ] } ] })";

class AppLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.ok()) << display.why();
    // Mesa's lasting allocations come from code without frame pointers, which
    // the leak checker cannot tell from leaks (see PlayInWindow).
    if (__lsan_disable) __lsan_disable();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    world = std::make_unique<engine::World>(std::move(services.services));
    auto loaded = engine::LoadSceneText(*world, TRUCK_TEST_DIR, "hud.json", kScene);
    ASSERT_TRUE(loaded);
    world->InstallScene(std::move(*loaded));
    window = std::make_unique<desktop::GameWindow>();
    auto opened = window->Open(*world, {});
    ASSERT_TRUE(opened) << opened.error();
    // The display's own events of a new window (shown, focus) come first.
    for (int i = 0; i < 10; ++i) {
      window->PollEvents(false);
      window->Frame(1.0 / 60);
      SDL_Delay(5);
    }
  }
  void TearDown() override {
    world.reset();
    window.reset();  // its GL objects go while SDL still holds the context
    SDL_Quit();
    if (__lsan_enable) __lsan_enable();
  }
  void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.windowID = window->window().id();
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
    window->PollEvents(false);
  }

  VirtualDisplay display;
  app::StandInServices services;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<desktop::GameWindow> window;  // made after the world, gone after it
};

TEST_F(AppLifecycleTest, OnlyAWindowOutOfSightOrTheSystemSendsTheGameToTheBackground) {
  const struct {
    Uint32 type;
    Uint8 event;
    bool background;
  } steps[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
      {SDL_APP_WILLENTERBACKGROUND, 0, true},               {SDL_APP_DIDENTERFOREGROUND, 0, false},
      // What a window manager does while the window is moved or resized.
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED, false},    {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED, false},  {SDL_WINDOWEVENT, SDL_WINDOWEVENT_LEAVE, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
  };
  for (const auto& step : steps) {
    Push(step.type, step.event);
    EXPECT_EQ(world->applicationPaused(), step.background) << "event " << step.type << "/" << int(step.event);
  }
}

TEST_F(AppLifecycleTest, MovingAndResizingTheWindowKeepsTheGamePlaying) {
  int64_t frames = world->time().frameCount();
  const SDL_Rect places[] = {{40, 30, 800, 450}, {200, 100, 640, 360}, {0, 0, 1280, 720}};
  for (const SDL_Rect& at : places) {
    SDL_SetWindowPosition(window->window().sdl(), at.x, at.y);
    SDL_SetWindowSize(window->window().sdl(), at.w, at.h);
    for (int i = 0; i < 3; ++i) {
      SDL_Delay(5);  // the display server's answers
      window->PollEvents(false);
      window->Frame(1.0 / 60);
    }
    EXPECT_FALSE(world->applicationPaused()) << at.w << "x" << at.h;
  }
  EXPECT_EQ(world->time().frameCount(), frames + 9) << "every frame ran";
}

TEST_F(AppLifecycleTest, LeavingTheWindowLetsTheKeysGoAndPlaysOn) {
  window->InjectKey(SDL_SCANCODE_UP, true);
  window->PollEvents(false);
  EXPECT_EQ(engine::MobileControls::Of(*world).input().gas, 1.0f) << "up is the gas";
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(engine::MobileControls::Of(*world).input().gas, 0.0f) << "its key-up goes to another window";
  EXPECT_FALSE(world->applicationPaused());
}

TEST_F(AppLifecycleTest, AFullScreenAdHoldsTheGameInTheBackgroundWhenTheWindowComesBack) {
  auto screen = engine::ads::InstallSandboxNetworks({}, *world);
  ASSERT_NE(screen->Present({engine::ads::AdNetworkId::A, engine::ads::FullScreenAdKind::Interstitial, "unit"},
                            [](engine::ads::AdOutcome) {}),
            0u);
  screen->EnterBackground(screen->presentation());
  ASSERT_TRUE(world->applicationPaused());
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(world->applicationPaused()) << "the ad is still on screen";
  screen->End(engine::ads::AdOutcome::Closed);
  EXPECT_FALSE(world->applicationPaused());
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(world->applicationPaused()) << "and the window still sends the game away after it";
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(world->applicationPaused());
}

TEST_F(AppLifecycleTest, InTheBackgroundNoFramesRunAndHeldButtonsLetGo) {
  window->InjectPointer(640, 360, true);
  window->PollEvents(false);
  auto* gas = world->Find("Gas")->GetComponent<engine::Button>();
  ASSERT_TRUE(gas->pressed());
  int64_t frames = world->time().frameCount();
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_FALSE(gas->pressed()) << "a finger cannot hold a button of a game it left";
  window->Frame(1.0 / 60);
  window->Frame(1.0 / 60);
  EXPECT_EQ(world->time().frameCount(), frames) << "no frames in the background";
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  window->Frame(1.0 / 60);
  EXPECT_EQ(world->time().frameCount(), frames + 1);
}

TEST_F(AppLifecycleTest, TheKeyboardDrivesThroughItsOwnInputSlot) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_G;
  SDL_PushEvent(&key);
  window->PollEvents(false);
  EXPECT_EQ(engine::MobileControls::Of(*world).gear(), engine::Gear::Reverse) << "G changes gear";
  window->PollEvents(false);
  EXPECT_EQ(engine::MobileControls::Of(*world).gear(), engine::Gear::Reverse) << "once per press";
}

}  // namespace
}  // namespace window_tests

#endif
