#pragma once
// The play-script commands of the window (WindowCommands.cpp registers them
// with the language's registry, as every command is):
//
//   screenshot FILE   writes a PNG of the picture on screen now
//   touch X Y [S]     a tap at window position X, Y (pixels from the top-left),
//                     through the same path as a mouse click; with S, the
//                     finger stays down for S seconds of frames (a held pedal)
//   window W H        resizes the window to W x H pixels
//   key NAME [S]      a key pressed (by SDL's name: Escape, Up, G, ...) and,
//                     after S seconds of frames, let go
//
// Positions are finite numbers from 0 to kLargestWindowSide, sizes whole
// numbers from kSmallestWindowSide to kLargestWindowSide, seconds as every
// command reads them (script/Readers.h).
//
// A headless run has no window: `touch` then taps the canvas as it would be in
// a 1280x720 window, and the others stop the script as errors.

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/core/Expected.h"

namespace engine {
class World;
}

namespace desktop {

inline constexpr int kSmallestWindowSide = 160;
inline constexpr int kLargestWindowSide = 16384;

// What the commands do to the window of a scripted run (GameWindow).
class ScriptedWindow {
 public:
  virtual ~ScriptedWindow() = default;
  // Writes the picture last drawn to a PNG.
  virtual engine::Expected<void> Screenshot(const std::filesystem::path& file) = 0;
  // The mouse going down (or up) at a window position, or a key, through the
  // platform's event queue: the next frame's input step takes them.
  virtual void InjectPointer(float windowX, float windowY, bool down) = 0;
  virtual void InjectKey(SDL_Scancode key, bool down) = 0;
  virtual void Resize(int width, int height) = 0;
};

// The window that shows `world`'s scripted run; nullptr in headless runs.
ScriptedWindow* CurrentScriptedWindow(engine::World& world);
void SetCurrentScriptedWindow(engine::World& world, ScriptedWindow* window);

}  // namespace desktop
