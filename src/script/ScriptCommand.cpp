/*
 * Looks up a line's first word, checks the argument count, then lets the entry's parser build the
 * action.
 */
#include "script/ScriptCommand.h"

namespace script {

engine::Expected<Action> ParseCommand(const Tokens& tokens) {
  const Token& word = tokens.front();
  const CommandEntry* entry = word.quoted ? nullptr : FindCommand(word.text);
  if (!entry) return engine::Unexpected("unknown command " + Echo(word.text));
  size_t args = tokens.size() - 1;
  if (args < entry->minArgs || args > entry->maxArgs)
    return engine::Unexpected(entry->word + ": wrong number of arguments (usage: " + entry->usage + ")");
  // The command word is dropped, so a parser's args[0] is the first argument.
  auto action = entry->parse(Tokens(tokens.begin() + 1, tokens.end()));
  if (!action) return engine::Unexpected(entry->word + ": " + action.error());
  return action;
}

}  // namespace script
