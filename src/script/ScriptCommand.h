#pragma once
// The commands of a play script, read from the words of one line:
//
//   tap METHOD [ARG]        click the one active, interactable button bound to METHOD
//   wait S                  S seconds of real time, 60 frames a second
//   frames N                N frames
//   until COND [timeout S]  frames until COND holds; fails after S seconds (60)
//   background / foreground the application leaves for the background / comes back
//   network on|off          network reachability
//   set KEY VALUE           writes a progress key
//   expect COND             COND must hold now
//
// plus the commands that other parts register (ScriptHooks.h): press, release,
// hold, gear, autopilot, ad. Conditions: Condition.h.

#include <functional>

#include "script/Parsed.h"
#include "script/ScriptHooks.h"
#include "script/ScriptTokens.h"

namespace headless {
class HeadlessGame;
}

namespace script {

using ScriptAction = std::function<HookResult(headless::HeadlessGame& game)>;

// Reads the command in `tokens` (a non-empty line).
Parsed<ScriptAction> ParseCommand(const Tokens& tokens);

}  // namespace script
