#pragma once
// The conditions of `expect` and `until`:
//
//   key KEY OP N            a progress key compared with a whole number
//   flag Class.member OP V  a session flag; V a whole number, true or false
//   active NAME / inactive NAME   an object's own active flag (a component's
//                           enabled flag when NAME holds a component)
//   interactable NAME       the Button on that object is interactable
//   scene N                 the active scene's build index
//   timescale OP X          the global time scale
//   text NAME "TEXT"        the Text on that object shows TEXT
//   log "LINE"              a debug line equal to LINE was written
//   toast "TEXT"            a toast with that text was shown
//   not COND
//
// plus the conditions that other parts register (ScriptHooks.h). OP is one of
// == != < <= > >=. A condition that names something missing (no such object)
// does not hold; one that cannot be judged (an ambiguous name) is an error of
// the script.

#include <functional>
#include <string>

#include "script/Parsed.h"
#include "script/ScriptTokens.h"

namespace engine {
class World;
}

namespace script {

struct Verdict {
  enum Kind { Holds, Fails, Error };
  Kind kind = Fails;
  std::string state;  // what the game shows, for messages: "Cash is 0"
};

class Condition {
 public:
  using Test = std::function<Verdict(engine::World&)>;
  Condition(std::string text, Test test) : text_(std::move(text)), test_(std::move(test)) {}

  Verdict Evaluate(engine::World& world) const { return test_(world); }
  // As the script wrote it: "key Cash == 1000".
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  Test test_;
};

// Reads the condition in tokens [from, to).
Parsed<Condition> ParseCondition(const Tokens& tokens, size_t from, size_t to);

}  // namespace script
