// The game as a whole:
//   scene N          the active scene's build index
//   timescale OP X   the global time scale

#include <limits>
#include <sstream>

#include "platform/engine/World.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

// A number beyond a float's range becomes the infinity of its sign, rather
// than a narrowing that the language leaves undefined.
float AsFloat(double x) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (x > kLargest) return std::numeric_limits<float>::infinity();
  if (x < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(x);
}

engine::Expected<Condition::Test> ParseScene(const Tokens& args) {
  auto n = ReadWholeNumber(args[0], "a build index");
  if (!n) return engine::Unexpected(n.error());
  return Condition::Test([n = *n](ScriptRun& run) -> Verdict {
    int index = run.world().scenes().activeBuildIndex();
    return Judge(index == n, "the active scene is " + std::to_string(index));
  });
}

engine::Expected<Condition::Test> ParseTimeScale(const Tokens& args) {
  auto op = ReadCompareOp(args[0]);
  if (!op) return engine::Unexpected(op.error());
  auto x = ReadNumber(args[1]);
  if (!x) return engine::Unexpected(x.error());
  // The engine keeps the scale as a float; compare in float, so that
  // "timescale == 0.01" holds for a scale set to 0.01.
  return Condition::Test([op = *op, x = AsFloat(*x)](ScriptRun& run) -> Verdict {
    float scale = run.world().time().timeScale();
    std::ostringstream state;
    state << "the time scale is " << scale;
    return Judge(Compare(scale, op, x), state.str());
  });
}

const bool kSceneConditionsRegistered = [] {
  RegisterCondition({"scene", "scene N", 1, 1, ParseScene});
  RegisterCondition({"timescale", "timescale OP X", 2, 2, ParseTimeScale});
  return true;
}();

}  // namespace

}  // namespace script
