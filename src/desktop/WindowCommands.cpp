// Play-script commands of the window (they need the desktop runtime):
//
//   screenshot FILE   writes a PNG of the picture on screen now
//   touch X Y [S]     a tap at window position X, Y (pixels from the top-left),
//                     through the same path as a mouse click; with S, the
//                     finger stays down for S seconds of frames (a held pedal)
//   window W H        resizes the window to W x H
//   key NAME [S]      a key pressed (by SDL's name: Escape, Up, G, ...) and,
//                     after S seconds of frames, let go
//
// A headless run has no window: `touch` then taps the canvas as it would be in
// a 1280x720 window, and the other two stop the script as errors.

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/DesktopRuntime.h"
#include "desktop/GameWindow.h"
#include "desktop/Letterbox.h"
#include "desktop/input/PointerInput.h"
#include "script/ScriptHooks.h"

#include <SDL.h>

namespace desktop {

namespace {

using script::HookResult;
using Args = std::vector<std::string>;

std::optional<double> Number(const std::string& text) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end) return std::nullopt;
  return v;
}

std::optional<std::string> TwoNumbers(const Args& args, double minimum, const char* usage) {
  if (args.size() != 2) return std::string("expected ") + usage;
  for (const std::string& a : args)
    if (!Number(a) || *Number(a) < minimum) return "\"" + a + "\" is not a number of at least " + std::to_string(int(minimum));
  return std::nullopt;
}

const bool kScreenshot = script::AddCommand(
    {"screenshot", "screenshot FILE",
     [](const Args& args) -> std::optional<std::string> {
       if (args.size() != 1) return "expected screenshot FILE";
       return std::nullopt;
     },
     [](script::ScriptRun& run, const Args& args) {
       GameWindow* window = ScriptedWindow();
       if (!window) return HookResult::Error("screenshot needs the desktop runtime; a headless run draws nothing");
       std::string why;
       if (!window->Screenshot(args[0], &why)) return HookResult::Error(why);
       run.Print("screenshot " + args[0]);
       return HookResult::Success();
     }});

std::optional<std::string> CheckTouch(const Args& args) {
  if (args.size() == 3) {
    auto hold = Number(args[2]);
    if (!hold || *hold < 0) return "\"" + args[2] + "\" is not a number of seconds";
    return TwoNumbers({args[0], args[1]}, 0, "touch X Y [SECONDS]");
  }
  return TwoNumbers(args, 0, "touch X Y [SECONDS]");
}

HookResult Touch(script::ScriptRun& run, const Args& args) {
  float x = float(*Number(args[0])), y = float(*Number(args[1]));
  int frames = args.size() == 3 ? int(*Number(args[2]) * 60.0 + 0.5) : 0;
  if (GameWindow* window = ScriptedWindow()) {
    // Queued as the platform's own events: the next frame's input step takes
    // them, as it would a player's click.
    window->InjectPointer(x, y, true);
    for (int i = 0; i < frames; ++i) run.StepFrame();
    window->InjectPointer(x, y, false);
    return HookResult::Success();
  }
  Letterbox reference;
  auto canvas = reference.WindowToCanvas(x, y);
  PointerInput pointer;
  if (canvas) pointer.Down(run.world(), PointerInput::kMouse, *canvas);
  for (int i = 0; i < frames; ++i) run.StepFrame();
  pointer.Up(run.world(), PointerInput::kMouse, canvas);
  return HookResult::Success();
}

const bool kTouch = script::AddCommand({"touch", "touch X Y [SECONDS]", CheckTouch, Touch});

std::optional<std::string> CheckKey(const Args& args) {
  if (args.empty() || args.size() > 2) return "expected key NAME [SECONDS]";
  if (SDL_GetScancodeFromName(args[0].c_str()) == SDL_SCANCODE_UNKNOWN) return "\"" + args[0] + "\" is not a key";
  if (args.size() == 2 && (!Number(args[1]) || *Number(args[1]) < 0)) return "\"" + args[1] + "\" is not a number of seconds";
  return std::nullopt;
}

HookResult Key(script::ScriptRun& run, const Args& args) {
  GameWindow* window = ScriptedWindow();
  if (!window) return HookResult::Error("key needs the desktop runtime");
  SDL_Scancode key = SDL_GetScancodeFromName(args[0].c_str());
  int frames = args.size() == 2 ? int(*Number(args[1]) * 60.0 + 0.5) : 0;
  window->InjectKey(key, true);
  for (int i = 0; i < frames; ++i) run.StepFrame();
  window->InjectKey(key, false);
  return HookResult::Success();
}

const bool kKey = script::AddCommand({"key", "key NAME [SECONDS]", CheckKey, Key});

const bool kWindow = script::AddCommand(
    {"window", "window W H", [](const Args& args) { return TwoNumbers(args, 160, "window W H"); },
     [](script::ScriptRun&, const Args& args) {
       GameWindow* window = ScriptedWindow();
       if (!window) return HookResult::Error("window needs the desktop runtime");
       window->Resize(int(*Number(args[0])), int(*Number(args[1])));
       return HookResult::Success();
     }});

}  // namespace

}  // namespace desktop
