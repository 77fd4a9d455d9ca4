/*
 * Runs the steps in order and turns the first one that does not hold into an exit status. Each
 * step is printed, run and settled before its result is judged, and reasons go to both the
 * transcript and the error stream.
 */
#include "script/ScriptRunner.h"

#include <exception>

namespace script {

namespace {

// `where` is "FILE:LINE" of the command that was running, or the file alone.
int ReportStartFailure(ScriptRun& run, const std::string& where, std::ostream& err) {
  const std::vector<std::string>& errors = run.startErrors();
  std::string first = errors.empty() ? "no reason given" : errors.front();
  run.Print("failed: the game could not start: " + first);
  err << where << ": the game could not start: " << first << '\n';
  // Starts at 1 because the first reason is already written above.
  for (size_t i = 1; i < errors.size(); ++i) err << where << ": " << errors[i] << '\n';
  return kScriptError;
}

// A command from another part that throws is that command's error, at its line.
Outcome Run(const ScriptStep& step, ScriptRun& run) {
  try {
    return step.run(run);
  } catch (const std::exception& e) {
    return engine::Unexpected(step.text + ": " + e.what());
  }
}

}  // namespace

int RunPlayScript(const PlayScript& script, ScriptRun& run, int extraFrames, std::ostream& err) {
  for (const ScriptStep& step : script.steps) {
    run.Print("> " + step.text);
    Outcome outcome = Run(step, run);
    run.Settle();
    std::string where = script.file + ":" + std::to_string(step.line);
    // Checked before the outcome, so a failed start gives status 2 with its own reasons, whatever
    // the command returned.
    if (run.startFailed()) return ReportStartFailure(run, where, err);
    if (outcome && outcome->held) continue;
    const std::string& why = outcome ? outcome->why : outcome.error();
    run.Print("failed: " + why);
    err << where << ": " << why << '\n';
    return outcome ? kFailed : kScriptError;
  }
  for (int i = 0; i < extraFrames && !run.startFailed(); ++i) run.StepFrame();
  // Needed even with extraFrames at 0: a script of no waiting commands reaches here with the game
  // not started.
  if (!run.Start()) return ReportStartFailure(run, script.file, err);
  run.Print("end");
  return kPassed;
}

}  // namespace script
