#pragma once
// Runs a play script, command by command, each printed to the transcript as
// it starts ("> wait 2"). The run stops at the first command that fails, with
// "FILE:LINE: reason" on the error stream. After the last command come
// `extraFrames` frames (--frames); a script that never ran a frame still
// starts the game, so every run ends with scene 0 loaded.
//
// Returns the exit status: 0 when every command held, 1 when an expectation, a
// tap or an until failed, 2 when the script could not go on (an ambiguous name,
// a game that cannot start).

#include <ostream>

#include "script/PlayScript.h"
#include "script/ScriptRun.h"

namespace script {

enum ExitStatus { kPassed = 0, kFailed = 1, kScriptError = 2 };

int RunPlayScript(const PlayScript& script, ScriptRun& run, int extraFrames, std::ostream& err);

}  // namespace script
