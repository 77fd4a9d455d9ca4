#pragma once
// The headless runtime: no window, no audio device. It plays a script (or just
// starts the game and runs --frames frames), printing the transcript on `out`
// and problems on `err`, and returns the exit status (ScriptRunner.h).
// Everything is read and checked before the game starts: the scene folder's
// build list and the whole script.

#include <functional>
#include <ostream>

#include "app/Options.h"

namespace headless {

class HeadlessGame;

// A window that shows a scripted run as it plays (the desktop runtime's
// --script): `attach` is told of the game before the script starts (it sets the
// game's frame hooks; false stops the run with status 2), `finish` of the
// script's status, which it may change (a screenshot that cannot be written).
struct ScriptWindow {
  std::function<bool(HeadlessGame& game)> attach;
  std::function<int(HeadlessGame& game, int status)> finish;
};

int RunHeadless(const app::Options& options, std::ostream& out, std::ostream& err, const ScriptWindow* window = nullptr);

}  // namespace headless
