#include "script/Registry.h"

#include <map>
#include <stdexcept>

namespace script {

namespace {

// Ordered by word, so that listings never depend on the order in which
// static initialisers ran.
template <class Entry>
std::map<std::string, Entry, std::less<>>& EntriesOf() {
  // Being local to the function, the map is built on first use, so static initialisers in other
  // files can register in whatever order they run.
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}

template <class Entry>
bool Add(Entry entry, const char* kind) {
  std::string word = entry.word;
  // Two parts of the game claiming one word is a mistake of ours: the later
  // one would silently change what every script that uses the word does.
  if (!EntriesOf<Entry>().try_emplace(word, std::move(entry)).second)
    throw std::logic_error(std::string("the play-script ") + kind + " \"" + word + "\" is registered twice");
  return true;
}

template <class Entry>
const Entry* EntryFor(std::string_view word) {
  auto& entries = EntriesOf<Entry>();
  auto it = entries.find(word);
  // Map nodes do not move, so this pointer survives later additions. Registering the same word
  // again overwrites the entry it points to.
  return it == entries.end() ? nullptr : &it->second;
}

template <class Entry>
std::vector<std::string> WordsOf() {
  std::vector<std::string> words;
  for (auto& [word, entry] : EntriesOf<Entry>()) words.push_back(word);
  return words;
}

}  // namespace

bool RegisterCommand(CommandEntry entry) { return Add(std::move(entry), "command"); }
bool RegisterCondition(ConditionEntry entry) { return Add(std::move(entry), "condition"); }
const CommandEntry* FindCommand(std::string_view word) { return EntryFor<CommandEntry>(word); }
const ConditionEntry* FindCondition(std::string_view word) { return EntryFor<ConditionEntry>(word); }
std::vector<std::string> CommandWords() { return WordsOf<CommandEntry>(); }
std::vector<std::string> ConditionWords() { return WordsOf<ConditionEntry>(); }

}  // namespace script
