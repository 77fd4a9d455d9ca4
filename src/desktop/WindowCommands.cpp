/*
 * Turns four play-script commands into actions in two stages. A parser checks its arguments and
 * returns either an error or an action holding the values by copy; the action, when run, looks up
 * the window through its world and drives it. No parser needs a window, so an absent one only
 * shows when the action runs. Presses with a duration step the run's frames between down and up.
 */
#include "desktop/WindowCommands.h"

#include <string>

#include "desktop/Letterbox.h"
#include "desktop/input/PointerInput.h"
#include "platform/engine/World.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace desktop {

namespace {

using script::Action;
using script::Check;
using script::Outcome;
using script::ScriptRun;
using script::Tokens;

// The world holds its window, for the commands of its run to find.
struct ScriptedWindowOfRun {
  // Not owned: whoever sets it keeps the window alive for as long as it is set here. Null, the
  // default, means a headless run.
  ScriptedWindow* window = nullptr;
};

engine::Expected<float> ReadPosition(const script::Token& token) {
  auto n = script::ReadNumberIn(token, 0, kLargestWindowSide,
                                "a window position from 0 to " + std::to_string(kLargestWindowSide));
  if (!n) return engine::Unexpected(n.error());
  return static_cast<float>(*n);
}

engine::Expected<int> ReadSide(const script::Token& token) {
  auto n = script::ReadWholeNumberIn(token, kSmallestWindowSide, kLargestWindowSide,
                                     "a whole number of pixels from " + std::to_string(kSmallestWindowSide) +
                                         " to " + std::to_string(kLargestWindowSide));
  if (!n) return engine::Unexpected(n.error());
  return static_cast<int>(*n);
}

// The frames that the optional SECONDS at `index` asks for; none: 0.
engine::Expected<long long> ReadHeldFrames(const Tokens& args, size_t index) {
  // With no SECONDS the result is 0 frames, so the press and the release follow each other with no
  // frame between them.
  if (args.size() <= index) return 0LL;
  return script::ReadSecondsAsFrames(args[index]);
}

engine::Expected<Action> ParseScreenshot(const Tokens& args) {
  // The file name is copied into the action, which can outlive the tokens it was read from.
  return Action([file = args[0].text](ScriptRun& run) -> Outcome {
    ScriptedWindow* window = CurrentScriptedWindow(run.world());
    if (!window) return engine::Unexpected("screenshot needs the desktop runtime; a headless run draws nothing");
    if (auto shot = window->Screenshot(file); !shot) return engine::Unexpected(shot.error());
    run.Print("screenshot " + file);
    return Check::Passed();
  });
}

// Something held down for `frames` frames: `down`, the frames, then `up`.
template <class Down, class Up>
Outcome Held(ScriptRun& run, long long frames, Down down, Up up) {
  // With 3 frames, `down` comes before the first step and `up` after the third, so a queued
  // release is only taken by the frame stepped next.
  down();
  for (long long i = 0; i < frames; ++i) run.StepFrame();
  up();
  return Check::Passed();
}

Outcome Touch(ScriptRun& run, float x, float y, long long frames) {
  // Queued as the platform's own events: the next frame's input step takes
  // them, as it would a player's click.
  if (ScriptedWindow* window = CurrentScriptedWindow(run.world()))
    return Held(run, frames, [&] { window->InjectPointer(x, y, true); }, [&] { window->InjectPointer(x, y, false); });
  // Headless, a default letterbox turns the window position into a canvas one. A position off the
  // canvas gives none: nothing is pressed then, though the release is still sent. One PointerInput
  // serves both, so the release meets the state its press left.
  Letterbox reference;
  auto canvas = reference.WindowToCanvas(x, y);
  PointerInput pointer;
  return Held(
      run, frames, [&] { if (canvas) pointer.Down(run.world(), PointerInput::kMouse, *canvas); },
      [&] { pointer.Up(run.world(), PointerInput::kMouse, canvas); });
}

engine::Expected<Action> ParseTouch(const Tokens& args) {
  auto x = ReadPosition(args[0]);
  if (!x) return engine::Unexpected(x.error());
  auto y = ReadPosition(args[1]);
  if (!y) return engine::Unexpected(y.error());
  auto frames = ReadHeldFrames(args, 2);
  if (!frames) return engine::Unexpected(frames.error());
  return Action([x = *x, y = *y, frames = *frames](ScriptRun& run) { return Touch(run, x, y, frames); });
}

engine::Expected<Action> ParseKey(const Tokens& args) {
  // Looked up while parsing, so a misspelt key is refused before the action exists.
  SDL_Scancode key = SDL_GetScancodeFromName(args[0].text.c_str());
  if (key == SDL_SCANCODE_UNKNOWN) return engine::Unexpected(script::Echo(args[0].text) + " is not a key");
  auto frames = ReadHeldFrames(args, 1);
  if (!frames) return engine::Unexpected(frames.error());
  return Action([key, frames = *frames](ScriptRun& run) -> Outcome {
    ScriptedWindow* window = CurrentScriptedWindow(run.world());
    if (!window) return engine::Unexpected("key needs the desktop runtime");
    return Held(run, frames, [&] { window->InjectKey(key, true); }, [&] { window->InjectKey(key, false); });
  });
}

engine::Expected<Action> ParseWindow(const Tokens& args) {
  auto width = ReadSide(args[0]);
  if (!width) return engine::Unexpected(width.error());
  auto height = ReadSide(args[1]);
  if (!height) return engine::Unexpected(height.error());
  return Action([width = *width, height = *height](ScriptRun& run) -> Outcome {
    ScriptedWindow* window = CurrentScriptedWindow(run.world());
    if (!window) return engine::Unexpected("window needs the desktop runtime");
    window->Resize(width, height);
    return Check::Passed();
  });
}

// The constant exists for its initialiser, which registers the commands during static
// initialisation. The two numbers are the fewest and most arguments; the parsers index `args` up
// to the fewest without checking its size.
const bool kWindowCommandsRegistered = [] {
  script::RegisterCommand({"screenshot", "screenshot FILE", 1, 1, ParseScreenshot});
  script::RegisterCommand({"touch", "touch X Y [SECONDS]", 2, 3, ParseTouch});
  script::RegisterCommand({"key", "key NAME [SECONDS]", 1, 2, ParseKey});
  script::RegisterCommand({"window", "window W H", 2, 2, ParseWindow});
  return true;
}();

}  // namespace

// The slot's type is private to this file, so other code reaches it only through these two
// functions.
ScriptedWindow* CurrentScriptedWindow(engine::World& world) { return world.state<ScriptedWindowOfRun>().window; }
void SetCurrentScriptedWindow(engine::World& world, ScriptedWindow* window) {
  world.state<ScriptedWindowOfRun>().window = window;
}

}  // namespace desktop
