#include "script/Condition.h"

#include <vector>

#include "script/Registry.h"

namespace script {

namespace {

std::string ArityOf(const ConditionEntry& entry) {
  auto plural = [](size_t n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); };
  if (entry.minArgs == entry.maxArgs) return plural(entry.minArgs);
  if (entry.maxArgs == kAnyNumber) return std::to_string(entry.minArgs) + " or more arguments";
  return std::to_string(entry.minArgs) + " to " + plural(entry.maxArgs);
}

// One registered condition in [from, to), after its nots.
engine::Expected<Condition::Test> ParseOne(const Tokens& tokens, size_t from, size_t to) {
  if (from >= to) return engine::Unexpected("expected a condition");
  const Token& word = tokens[from];
  const ConditionEntry* entry = word.quoted ? nullptr : FindCondition(word.text);
  if (!entry) return engine::Unexpected("unknown condition " + Echo(word.text));
  size_t args = to - from - 1;
  if (args < entry->minArgs || args > entry->maxArgs)
    return engine::Unexpected(entry->word + " takes " + ArityOf(*entry) + " (usage: " + entry->usage + ")");
  return entry->parse(Tokens(tokens.begin() + long(from) + 1, tokens.begin() + long(to)));
}

// A run of nots and the condition it negates. The run is read at once and
// only its count matters, so that a line of a hundred thousand of them costs
// no recursion to read or judge.
engine::Expected<Condition::Test> ParseNegated(const Tokens& tokens, size_t from, size_t to) {
  size_t after = from;
  while (after < to && tokens[after].Is("not")) ++after;
  auto test = ParseOne(tokens, after, to);
  if (!test || (after - from) % 2 == 0) return test;
  return Condition::Test([inner = std::move(*test)](ScriptRun& run) -> Verdict {
    Verdict v = inner(run);
    if (v) v->holds = !v->holds;
    return v;
  });
}

}  // namespace

engine::Expected<Condition> ParseCondition(const Tokens& tokens, size_t from, size_t to) {
  std::vector<Condition::Test> alternatives;
  for (size_t start = from;;) {
    size_t end = start;
    while (end < to && !tokens[end].Is("or")) ++end;
    auto test = ParseNegated(tokens, start, end);
    if (!test) return engine::Unexpected(test.error());
    alternatives.push_back(std::move(*test));
    if (end >= to) break;
    start = end + 1;
  }
  std::string text = WrittenForm(tokens, from, to);
  if (alternatives.size() == 1) return Condition(std::move(text), std::move(alternatives.front()));
  // The first alternative that holds decides; the state of those that did
  // not says why none held.
  return Condition(std::move(text), [alternatives = std::move(alternatives)](ScriptRun& run) -> Verdict {
    std::string states;
    for (const Condition::Test& test : alternatives) {
      Verdict v = test(run);
      if (!v || v->holds) return v;
      states += (states.empty() ? "" : "; ") + v->state;
    }
    return Judge(false, states);
  });
}

}  // namespace script
