#include "script/Condition.h"

#include <array>
#include <sstream>

#include "script/NameQuery.h"
#include "script/ScriptHooks.h"
#include "script/ScriptValues.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "progress/SessionFlags.h"

namespace script {

namespace {

using Test = Condition::Test;

Verdict Judge(bool holds, std::string state) { return {holds ? Verdict::Holds : Verdict::Fails, std::move(state)}; }

Parsed<CompareOp> ReadOp(const Token& token) {
  if (auto op = ParseCompareOp(token.text); op && !token.quoted) return *op;
  return Parsed<CompareOp>::Error("expected one of " + std::string(kCompareOps) + ", got " + Quote(token.text));
}

Parsed<long long> ReadInteger(const Token& token, std::string_view what) {
  if (auto n = ParseInteger(token.text)) return *n;
  return Parsed<long long>::Error("expected " + std::string(what) + ", got " + Quote(token.text));
}

// --- the conditions ------------------------------------------------------------

Parsed<Test> Key(const Tokens& args) {
  auto op = ReadOp(args[1]);
  if (!op) return Parsed<Test>::Error(op.error());
  auto n = ReadInteger(args[2], "a whole number");
  if (!n) return Parsed<Test>::Error(n.error());
  return Test([key = args[0].text, op = *op, n = *n](engine::World& world) {
    long long value = world.store().GetInt(key);
    return Judge(Compare(value, op, n), key + " is " + std::to_string(value));
  });
}

Parsed<Test> Flag(const Tokens& args) {
  const game::SessionFlag* flag = game::FindSessionFlag(args[0].text);
  if (!flag) return Parsed<Test>::Error("there is no session flag " + Quote(args[0].text));
  auto op = ReadOp(args[1]);
  if (!op) return Parsed<Test>::Error(op.error());
  std::optional<long long> v = args[2].Is("true") ? 1 : args[2].Is("false") ? 0 : ParseInteger(args[2].text);
  if (!v) return Parsed<Test>::Error("expected a whole number, true or false, got " + Quote(args[2].text));
  return Test([flag, op = *op, v = *v](engine::World&) {
    long long value = flag->read();
    return Judge(Compare(value, op, v), flag->name() + " is " + std::to_string(value));
  });
}

// Resolves NAME and hands what it holds to `judge`; a missing name does not
// hold, an ambiguous one is an error.
template <class Judgement>
Parsed<Test> OnName(const Token& token, Judgement judge) {
  auto name = NameQuery::Parse(token);
  if (!name) return Parsed<Test>::Error(name.error());
  return Test([name = *name, judge](engine::World& world) {
    Lookup found = name.Resolve(world);
    if (found.kind == Lookup::Missing) return Verdict{Verdict::Fails, found.why};
    if (found.kind == Lookup::Ambiguous) return Verdict{Verdict::Error, found.why};
    return judge(name.text(), found.target);
  });
}

Parsed<Test> Active(const Tokens& args, bool wanted) {
  return OnName(args[0], [wanted](const std::string& name, engine::FieldTarget target) {
    bool on = target.component ? target.component->enabled() : target.object->activeSelf();
    std::string state = target.component ? name + " (" + std::string(target.component->typeName()) + ") is " +
                                               (on ? "enabled" : "disabled")
                                         : name + " is " + (on ? "active" : "inactive");
    return Judge(on == wanted, state);
  });
}

template <class T>
T* ComponentOf(engine::FieldTarget target) {
  if (auto* c = dynamic_cast<T*>(target.component)) return c;
  return target.object->GetComponent<T>();
}

Parsed<Test> Interactable(const Tokens& args) {
  return OnName(args[0], [](const std::string& name, engine::FieldTarget target) {
    auto* button = ComponentOf<engine::Button>(target);
    if (!button) return Judge(false, name + " has no Button");
    return Judge(button->interactable, name + " is " + (button->interactable ? "" : "not ") + "interactable");
  });
}

Parsed<Test> TextShown(const Tokens& args) {
  return OnName(args[0], [wanted = args[1].text](const std::string& name, engine::FieldTarget target) {
    auto* text = ComponentOf<engine::Text>(target);
    if (!text) return Judge(false, name + " has no Text");
    return Judge(text->text == wanted, name + " shows " + Quote(text->text));
  });
}

Parsed<Test> Scene(const Tokens& args) {
  auto n = ReadInteger(args[0], "a build index");
  if (!n) return Parsed<Test>::Error(n.error());
  return Test([n = *n](engine::World& world) {
    int index = world.scenes().activeBuildIndex();
    return Judge(index == n, "the active scene is " + std::to_string(index));
  });
}

Parsed<Test> TimeScale(const Tokens& args) {
  auto op = ReadOp(args[0]);
  if (!op) return Parsed<Test>::Error(op.error());
  auto x = ParseNumber(args[1].text);
  if (!x) return Parsed<Test>::Error("expected a number, got " + Quote(args[1].text));
  // The engine keeps the scale as a float; compare in float, so that
  // "timescale == 0.01" holds for a scale set to 0.01.
  return Test([op = *op, x = float(*x)](engine::World& world) {
    float scale = world.time().timeScale();
    std::ostringstream state;
    state << "the time scale is " << scale;
    return Judge(Compare(scale, op, x), state.str());
  });
}

Parsed<Test> LogLine(const Tokens& args) {
  return Test([line = args[0].text](engine::World& world) {
    bool written = world.log().Contains(line);
    return Judge(written, (written ? "a debug line " : "no debug line ") + Quote(line) + " was written");
  });
}

Parsed<Test> Toast(const Tokens& args) {
  return Test([text = args[0].text](engine::World& world) {
    bool shown = world.toasts().Contains(text);
    return Judge(shown, (shown ? "a toast " : "no toast ") + Quote(text) + " was shown");
  });
}

struct ConditionKind {
  std::string_view word;
  std::string_view usage;
  size_t args;
  Parsed<Test> (*build)(const Tokens& args);
};

constexpr std::array<ConditionKind, 10> kConditions{{
    {"key", "key KEY OP N", 3, Key},
    {"flag", "flag Class.member OP V", 3, Flag},
    {"active", "active NAME", 1, [](const Tokens& a) { return Active(a, true); }},
    {"inactive", "inactive NAME", 1, [](const Tokens& a) { return Active(a, false); }},
    {"interactable", "interactable NAME", 1, Interactable},
    {"scene", "scene N", 1, Scene},
    {"timescale", "timescale OP X", 2, TimeScale},
    {"text", "text NAME \"TEXT\"", 2, TextShown},
    {"log", "log \"LINE\"", 1, LogLine},
    {"toast", "toast \"TEXT\"", 1, Toast},
}};

// Conditions that parts of the game add; named here so that a build without
// them says so instead of calling the word unknown.
constexpr std::array<std::string_view, 1> kHookedConditions{"ad"};

Parsed<Condition> FromHook(const ConditionHook& hook, const Tokens& tokens, size_t from, size_t to) {
  std::vector<std::string> args;
  for (size_t i = from + 1; i < to; ++i) args.push_back(tokens[i].text);
  if (hook.check)
    if (auto problem = hook.check(args)) return Parsed<Condition>::Error(*problem + " (usage: " + hook.usage + ")");
  auto holds = hook.holds;
  std::string text = WrittenForm(tokens, from, to);
  return Condition(text, [holds, args, text](engine::World& world) {
    bool yes = holds(world, args);
    return Judge(yes, text + (yes ? " holds" : " does not hold"));
  });
}

}  // namespace

Parsed<Condition> ParseCondition(const Tokens& tokens, size_t from, size_t to) {
  if (from >= to) return Parsed<Condition>::Error("expected a condition");
  const Token& word = tokens[from];
  std::string text = WrittenForm(tokens, from, to);
  if (word.Is("not")) {
    // A run of nots is read at once and only its count matters, so that a
    // line of a hundred thousand of them costs no recursion to read or judge.
    size_t after = from;
    while (after < to && tokens[after].Is("not")) ++after;
    bool negated = (after - from) % 2 == 1;
    auto inner = ParseCondition(tokens, after, to);
    if (!inner) return inner;
    return Condition(text, [inner = *inner, negated](engine::World& world) {
      Verdict v = inner.Evaluate(world);
      if (negated && v.kind != Verdict::Error) v.kind = v.kind == Verdict::Holds ? Verdict::Fails : Verdict::Holds;
      return v;
    });
  }
  for (const ConditionKind& kind : kConditions) {
    if (!word.Is(kind.word)) continue;
    if (to - from - 1 != kind.args)
      return Parsed<Condition>::Error(std::string(kind.word) + " takes " + std::to_string(kind.args) +
                                      (kind.args == 1 ? " argument" : " arguments") + " (usage: " +
                                      std::string(kind.usage) + ")");
    Tokens args(tokens.begin() + long(from) + 1, tokens.begin() + long(to));
    auto test = kind.build(args);
    if (!test) return Parsed<Condition>::Error(test.error());
    return Condition(text, *test);
  }
  if (const ConditionHook* hook = word.quoted ? nullptr : FindCondition(word.text); hook && hook->holds)
    return FromHook(*hook, tokens, from, to);
  for (std::string_view hooked : kHookedConditions)
    if (word.Is(hooked)) return Parsed<Condition>::Error("the condition " + word.text + " is not available in this build");
  return Parsed<Condition>::Error("unknown condition " + Quote(word.text));
}

}  // namespace script
