#include "desktop/DesktopRuntime.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "desktop/DesktopServices.h"
#include "desktop/FramePacer.h"
#include "desktop/GameWindow.h"
#include "platform/engine/World.h"

namespace desktop {

namespace {

// Taken while the program's statics are set up, before main: near enough to
// the process start for a budget of hundreds of milliseconds.
const auto kProcessStart = std::chrono::steady_clock::now();

void PrintLogToConsole(engine::World& world) {
  world.log().AddListener([](const std::string& line) { std::cerr << line << "\n"; });
}

}  // namespace

double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

int Run(const LaunchOptions& options) {
  std::string error;
  engine::BuildList buildList = engine::BuildList::Load(options.sceneDir, error);
  if (!error.empty()) {
    std::cerr << "truckgame: " << error << "\n";
    return 2;
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "truckgame: " << SDL_GetError() << "\n";
    return 2;
  }
  int status = 0;
  {
    GameWindow window;
    auto world = std::make_unique<engine::World>(MakeDesktopServices(options), std::move(buildList));
    PrintLogToConsole(*world);
    std::string why;
    if (!window.Open(*world, WindowSettings{}, &why)) {
      std::cerr << "truckgame: cannot open the game window (" << why << ").\n"
                << "Without a display, play headless: truckgame --headless --script FILE\n";
      status = 2;
    } else if (!world->Boot()) {
      std::cerr << "truckgame: the first scene cannot be loaded\n";
      status = 2;
    } else {
      FramePacer pacer;
      bool reported = false;
      while (!window.quitRequested()) {
        window.PollEvents(false);
        window.Frame(pacer.Delta());
        if (!reported && std::getenv("TRUCKGAME_TIMING")) {
          std::fprintf(stderr, "first frame on screen %.1f ms after start\n", MillisecondsSinceStart());
          reported = true;
        }
        pacer.Wait();
      }
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace desktop
