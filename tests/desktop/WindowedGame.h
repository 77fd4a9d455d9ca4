#pragma once
// The game played in a real window of the test process (under the test's
// virtual display): a world on a scene folder's build list with an in-memory
// store set as the test likes, the sandbox ad networks' screen, frames stepped
// by the test as fast as they draw (no pacing), and the player's presses and
// keys through the window's own event queue, as a person's would come.

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "WindowTesting.h"
#include "desktop/GameWindow.h"
#include "platform/ads/SandboxScreen.h"
#include "app/StandInServices.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace window_tests {

class WindowedGame {
 public:
  // Progress keys set before anything loads (the mode, truck and level a
  // player chose in the menu).
  explicit WindowedGame(std::initializer_list<std::pair<const char*, int>> keys = {},
                        const fs::path& sceneDir = kGameScenes);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // Empty when the window is open; else why not.
  const std::string& failure() const { return failure_; }
  engine::World& world() { return *world_; }
  desktop::GameWindow& window() { return *window_; }
  engine::ads::SandboxScreen& screen() { return *screen_; }
  engine::MemoryStore& store() { return *services_.store; }

  // Loads a scene of the build list by name, now.
  bool Load(const std::string& scene);
  // Loads a scene from JSON text, now.
  bool LoadText(const std::string& json);
  // Frames as the window plays them: events, world step, picture.
  void Frames(int n);
  // The picture again, without a world step (the overlays take what is on
  // the sandbox's screen).
  void Redraw() { window_->Show(0); }
  // Both of the game's banners on the screen, where the mediator asks for them.
  void ShowBanners();
  // The window at another size, with the safe area `safe` in from its edges
  // (window pixels), as a phone's screen would have it.
  void Resize(int width, int height, engine::Insets safe = {});

  // The mouse going down at a canvas point through the window: the button it
  // holds then (nullptr: none); it goes up off the window, so nothing is clicked.
  engine::Button* PressAt(engine::Vec2 canvas);
  // A click at a canvas point: down and up there, between frames.
  void ClickAt(engine::Vec2 canvas);
  void Key(SDL_Scancode key);
  // A screenshot of the picture now, loaded.
  Png Shot(const ScratchDir& dir, const std::string& name);

 private:
  void Pointer(engine::Vec2 canvas, bool down);

  std::string failure_;
  app::StandInServices services_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<desktop::GameWindow> window_;  // after the world, gone before it
  engine::ads::SandboxScreen* screen_ = nullptr;
};

}  // namespace window_tests
