#pragma once
// The headless runtime: no window, no audio device. It plays a script (or just
// starts the game and runs --frames frames), printing the transcript on `out`
// and problems on `err`, and returns the exit status (ScriptRunner.h).
// Everything is read and checked before the game starts: the scene folder's
// build list and the whole script.

#include <ostream>

#include "headless/Options.h"

namespace headless {

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

// --check-scenes: loads every scene of the build list and lists the errors.
// 0 when there are none, 1 when there are, 2 when the build list cannot be read.
int CheckAllScenes(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace headless
