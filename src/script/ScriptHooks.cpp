/*
 * Keeps hooks in two maps by name, filled by the Add functions and searched by the Find functions.
 */
#include "script/ScriptHooks.h"

#include <map>

namespace script {

namespace {
// Built on first call, so static initialisers in other files can register in whatever order they
// run.
std::map<std::string, CommandHook>& Commands() {
  static std::map<std::string, CommandHook> commands;
  return commands;
}
std::map<std::string, ConditionHook>& Conditions() {
  static std::map<std::string, ConditionHook> conditions;
  return conditions;
}
}  // namespace

bool AddCommand(CommandHook hook) {
  std::string name = hook.name;
  // The name was copied first because this move empties the hook; a repeated name replaces the
  // earlier hook.
  Commands()[name] = std::move(hook);
  return true;
}

bool AddCondition(ConditionHook hook) {
  std::string name = hook.name;
  Conditions()[name] = std::move(hook);
  return true;
}

const CommandHook* FindCommand(const std::string& name) {
  auto it = Commands().find(name);
  return it == Commands().end() ? nullptr : &it->second;
}

const ConditionHook* FindCondition(const std::string& name) {
  auto it = Conditions().find(name);
  return it == Conditions().end() ? nullptr : &it->second;
}

}  // namespace script
