#pragma once
// A play script, read whole before anything runs: one command a line, "#"
// starts a comment, strings in double quotes with \" and \\ (ScriptTokens.h).
// Commands: ScriptCommand.h; conditions: Condition.h. Any line that cannot be
// read (a syntax error, an unknown command or condition, a bad number, a name
// that no class has) stops the script before it starts, with "FILE:LINE: reason".

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Expected.h"
#include "script/ScriptCommand.h"

namespace script {

struct ScriptStep {
  int line;          // 1-based line in the file
  std::string text;  // the command as written, without its comment
  Action run;
};

struct PlayScript {
  std::string file;  // as named on the command line, for messages
  std::vector<ScriptStep> steps;
};

// The script in `text`; on failure the error reads "FILE:LINE: reason".
engine::Expected<PlayScript> ParsePlayScript(std::string_view text, const std::string& file);

}  // namespace script
