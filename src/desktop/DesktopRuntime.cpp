#include "desktop/DesktopRuntime.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/GameServices.h"
#include "app/Options.h"
#include "app/SandboxAds.h"
#include "app/SceneFolder.h"
#include "desktop/DesktopServices.h"
#include "desktop/FramePacer.h"
#include "desktop/GameWindow.h"
#include "desktop/WindowCommands.h"
#include "headless/HeadlessGame.h"
#include "headless/HeadlessRuntime.h"
#include "platform/engine/World.h"

namespace desktop {

namespace {

// Taken while the program's statics are set up, before main: near enough to
// the process start for a budget of hundreds of milliseconds.
const auto kProcessStart = std::chrono::steady_clock::now();

constexpr const char* kNoWindow =
    "Without a display, play headless: truckgame --headless --script FILE (scenes/demo.play plays the demo)";

// The first frame's time, once, for the start-up budget (bench/README.md).
class FirstFrameReport {
 public:
  void Shown() {
    if (done_) return;
    done_ = true;
    if (std::getenv("TRUCKGAME_TIMING"))
      std::fprintf(stderr, "first frame on screen %.1f ms after start\n", MillisecondsSinceStart());
  }

 private:
  bool done_ = false;
};

// TRUCKGAME_LOG set to anything but 0 or nothing.
bool LogAskedFor() {
  const char* value = std::getenv("TRUCKGAME_LOG");
  return value && *value && std::string_view(value) != "0";
}

// The window could not go on drawing (its 3D renderer is made after it opened).
bool DrawingFailed(const GameWindow& window) {
  if (window.failure().empty()) return false;
  std::cerr << "truckgame: the game window cannot draw the game (" << window.failure() << ")\n";
  return true;
}

bool WriteScreenshot(GameWindow& window, const std::filesystem::path& file) {
  auto shot = window.Screenshot(file);
  if (shot) return true;
  std::cerr << "truckgame: " << shot.error() << "\n";
  return false;
}

int RunInteractive(const app::Options& given) {
  // One seed for the whole game: its random integers and its sandbox ads.
  app::Options options = given;
  options.seed = app::RunSeed(given, ClockSeed());
  auto buildList = app::ReadBuildList(options);
  if (!buildList) {
    std::cerr << "truckgame: " << buildList.error() << "\n";
    return 2;
  }
  GameWindow window;
  engine::Services services = MakeDesktopServices(options);
  auto world = std::make_unique<engine::World>(std::move(services), std::move(*buildList));
  // The debug log is the game's own record (kept in the world, streamed by a
  // play script's transcript); a person playing sees it in the terminal only
  // when asked for, and always the line that says why there is no sound.
  const bool echoLog = LogAskedFor();
  world->log().AddListener([echoLog](const std::string& line) {
    if (echoLog || line.starts_with(kNoSoundLine)) std::cerr << line << "\n";
  });
  app::InstallSandboxAds(options, *world);
  if (auto opened = window.Open(*world, WindowSettings{}); !opened) {
    std::cerr << "truckgame: cannot open the game window (" << opened.error() << ").\n" << kNoWindow << "\n";
    return 2;
  }
  if (!world->Boot()) {
    std::cerr << "truckgame: the first scene cannot be loaded\n";
    return 2;
  }
  window.SetAdaptiveResolution(true);
  FramePacer pacer;
  FirstFrameReport first;
  for (int frame = 0; !window.quitRequested(); ++frame) {
    window.PollEvents(false);
    window.Frame(pacer.Delta());
    first.Shown();
    if (options.frames > 0 && frame + 1 >= options.frames) break;
    pacer.Wait();
  }
  if (DrawingFailed(window)) return 2;
  if (options.screenshot && !WriteScreenshot(window, *options.screenshot)) return 2;
  window.LeaveSoundToProcessEnd();
  return 0;
}

int RunScripted(const app::Options& options) {
  GameWindow window;
  FramePacer pacer;
  FirstFrameReport first;
  headless::ScriptWindow hooks;
  hooks.attach = [&](headless::HeadlessGame& game) {
    if (auto opened = window.Open(game.world(), WindowSettings{}); !opened) {
      std::cerr << "truckgame: cannot open the game window (" << opened.error() << ").\n" << kNoWindow << "\n";
      return false;
    }
    game.world().log().AddListener([](const std::string& line) {
      if (line.starts_with(kNoSoundLine)) std::cerr << line << "\n";
    });
    SetCurrentScriptedWindow(game.world(), &window);
    game.SetFrameHooks({[&] { window.PollEvents(true); },
                        [&] {
                          // A closed window leaves the script to finish unseen.
                          if (window.quitRequested()) return;
                          window.Show(headless::HeadlessGame::kFrameSeconds);
                          first.Shown();
                          pacer.Wait();
                          pacer.Delta();
                        }});
    return true;
  };
  hooks.finish = [&](headless::HeadlessGame& game, int status) {
    SetCurrentScriptedWindow(game.world(), nullptr);
    if (DrawingFailed(window)) return 2;
    if (options.screenshot && !WriteScreenshot(window, *options.screenshot)) return 2;
    return status;
  };
  return headless::RunHeadless(options, std::cout, std::cerr, &hooks);
}

}  // namespace

double MillisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

int Run(const app::Options& options) {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "truckgame: " << SDL_GetError() << "\n" << kNoWindow << "\n";
    return 2;
  }
  if (options.script) {
    // A play script's sound (SDL's disk driver writes it to a file for the
    // tests) is closed in full.
    int status = RunScripted(options);
    SDL_Quit();
    return status;
  }
  int status = RunInteractive(options);
  // All but the sound device, which a game that ended as the player quit
  // has left to the process's end (GameWindow::LeaveSoundToProcessEnd).
  SDL_QuitSubSystem(SDL_INIT_EVERYTHING & ~SDL_INIT_AUDIO);
  return status;
}

}  // namespace desktop
