// The commands that run frames:
//   wait S                  S seconds of real time, 60 frames a second
//   frames N                N frames
//   until COND [timeout S]  frames until COND holds; fails after S seconds (60)
// The first of them ends the script's start-up part: it starts the game even
// when it runs no frame (frames 0).

#include <string>

#include "script/Condition.h"
#include "script/Readers.h"
#include "script/Registry.h"

namespace script {

namespace {

constexpr double kDefaultUntilSeconds = 60;

Outcome RunFrames(ScriptRun& run, long long frames) {
  if (!run.Start()) return Check::Passed();  // the runner reports why
  for (long long i = 0; i < frames; ++i) run.StepFrame();
  return Check::Passed();
}

engine::Expected<Action> FramesAction(engine::Expected<long long> frames) {
  if (!frames) return engine::Unexpected(frames.error());
  return Action([n = *frames](ScriptRun& run) { return RunFrames(run, n); });
}

engine::Expected<Action> ParseUntil(const Tokens& args) {
  size_t end = args.size();
  long long limit = FramesIn(kDefaultUntilSeconds);
  std::string timeout = "60";
  if (end >= 2 && args[end - 2].Is("timeout")) {
    auto frames = ReadSecondsAsFrames(args[end - 1]);
    if (!frames) return engine::Unexpected("timeout " + frames.error());
    limit = *frames;
    timeout = args[end - 1].text;
    end -= 2;
  }
  auto condition = ParseCondition(args, 0, end);
  if (!condition) return engine::Unexpected(condition.error());
  return Action([c = std::move(*condition), limit, timeout](ScriptRun& run) -> Outcome {
    if (!run.Start()) return Check::Passed();  // the runner reports why
    for (long long i = 0;; ++i) {
      Verdict v = c.Evaluate(run);
      if (!v) return engine::Unexpected(c.text() + ": " + v.error());
      if (v->holds) return Check::Passed();
      if (i == limit) return Check::Failed("until timed out after " + timeout + " s: " + c.text() + " (" + v->state + ")");
      run.StepFrame();
    }
  });
}

const bool kWaitingRegistered = [] {
  RegisterCommand({"wait", "wait S", 1, 1, [](const Tokens& a) { return FramesAction(ReadSecondsAsFrames(a[0])); }});
  RegisterCommand({"frames", "frames N", 1, 1, [](const Tokens& a) { return FramesAction(ReadFrameCount(a[0])); }});
  RegisterCommand({"until", "until COND [timeout S]", 1, kAnyNumber, ParseUntil});
  return true;
}();

}  // namespace

}  // namespace script
