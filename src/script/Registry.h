#pragma once
// The words of the play-script language: every command and every condition is
// an entry of this registry, the game's own (src/script/commands/,
// src/script/conditions/) and a runtime's alike (the window's `touch`, `key`,
// `window` and `screenshot` in src/desktop/WindowCommands.cpp). An entry
// reads its arguments once, when the script is read, into what runs or judges
// later; a line it cannot read stops the script before anything runs. Entries
// register from static initialisers:
//
//   const bool kHornRegistered = script::RegisterCommand({"horn", "horn loud|soft", 1, 1,
//       [](const script::Tokens& args) -> engine::Expected<script::Action> {
//         auto loud = script::ReadChoice(args[0], {"loud", "soft"});
//         if (!loud) return engine::Unexpected(loud.error());
//         return script::Action([loud = *loud == 0](script::ScriptRun& run) { ...; return script::Outcome(script::Check::Passed()); });
//       }});
//
// The registry checks the number of arguments ("wait: wrong number of
// arguments (usage: wait S)") and puts the word before an entry's reason
// ("wait: expected seconds (0 or more), got \"soon\"").

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Expected.h"
#include "script/Condition.h"
#include "script/ScriptRun.h"
#include "script/ScriptTokens.h"

namespace script {

using Action = std::function<Outcome(ScriptRun& run)>;

inline constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();

struct CommandEntry {
  std::string word;   // the command's first word
  std::string usage;  // for messages: "hold gas|brake|left|right SECONDS"
  size_t minArgs = 0;
  size_t maxArgs = 0;
  // The words after the command's own, read into what runs.
  std::function<engine::Expected<Action>(const Tokens& args)> parse;
};

struct ConditionEntry {
  std::string word;
  std::string usage;
  size_t minArgs = 0;
  size_t maxArgs = 0;
  std::function<engine::Expected<Condition::Test>(const Tokens& args)> parse;
};

// Both answer true, for static initialisers. A second entry of a word throws
// std::logic_error, which stops the program as it starts: the game, a runtime
// and the tests never play a word whose meaning depends on which entry came last.
bool RegisterCommand(CommandEntry entry);
bool RegisterCondition(ConditionEntry entry);

// Nothing when no entry has the word.
const CommandEntry* FindCommand(std::string_view word);
const ConditionEntry* FindCondition(std::string_view word);

// The registered words, in alphabetical order.
std::vector<std::string> CommandWords();
std::vector<std::string> ConditionWords();

}  // namespace script
