#pragma once
// One line of a play script read as a command: its first word names an entry
// of the registry (Registry.h), which reads the rest into the action that
// runs. The commands are listed in tests/headless/scripts/tour.play; each
// lives in src/script/commands/ (or, for the window's, src/desktop/).

#include "platform/core/Expected.h"
#include "script/Registry.h"
#include "script/ScriptTokens.h"

namespace script {

// Reads the command in `tokens` (a non-empty line).
engine::Expected<Action> ParseCommand(const Tokens& tokens);

}  // namespace script
