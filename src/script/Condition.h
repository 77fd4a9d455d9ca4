#pragma once
// The conditions of `expect` and `until`: one registered condition
// (Registry.h; the words are listed in tests/headless/scripts/tour.play), a
// run of `not`s before one, or several joined by `or`:
//
//   COND := [not ...] WORD ARGS... [or COND]
//
// `not` binds tighter than `or` ("not scene 1 or scene 2" is "(not scene 1) or
// scene 2"); a word "or" that is an argument is written in quotes. A condition
// that names something missing (no such object) does not hold; one that cannot
// be judged (an ambiguous name) is an error of the script.

#include <functional>
#include <string>

#include "platform/core/Expected.h"
#include "script/ScriptTokens.h"

namespace script {

class ScriptRun;

// Whether a condition holds now, and what the game shows, for messages
// ("Cash is 0").
struct Judgement {
  bool holds = false;
  std::string state;
};
// No judgement: the condition cannot be judged, and the script cannot go on.
using Verdict = engine::Expected<Judgement>;

inline Judgement Judge(bool holds, std::string state) { return {holds, std::move(state)}; }

class Condition {
 public:
  using Test = std::function<Verdict(ScriptRun& run)>;
  Condition(std::string text, Test test) : text_(std::move(text)), test_(std::move(test)) {}

  Verdict Evaluate(ScriptRun& run) const { return test_(run); }
  // As the script wrote it: "key Cash == 1000".
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  Test test_;
};

// Reads the condition in tokens [from, to).
engine::Expected<Condition> ParseCondition(const Tokens& tokens, size_t from, size_t to);

}  // namespace script
