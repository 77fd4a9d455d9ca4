#include "script/ScriptRunner.h"

#include <exception>

namespace script {

namespace {

// `where` is "FILE:LINE" of the command that was running, or the file alone.
int ReportBootFailure(headless::HeadlessGame& game, const std::string& where, std::ostream& err) {
  std::string first = game.bootErrors().empty() ? "no reason given" : game.bootErrors().front();
  game.Print("failed: the game could not start: " + first);
  err << where << ": the game could not start: " << first << '\n';
  for (size_t i = 1; i < game.bootErrors().size(); ++i) err << where << ": " << game.bootErrors()[i] << '\n';
  return kScriptError;
}

// A command from another part that throws is that command's error, at its line.
HookResult Run(const ScriptStep& step, headless::HeadlessGame& game) {
  try {
    return step.run(game);
  } catch (const std::exception& e) {
    return HookResult::Error(step.text + ": " + e.what());
  }
}

}  // namespace

int RunPlayScript(const PlayScript& script, headless::HeadlessGame& game, int extraFrames, std::ostream& err) {
  for (const ScriptStep& step : script.steps) {
    game.Print("> " + step.text);
    HookResult result = Run(step, game);
    game.NotePauseChange();
    std::string where = script.file + ":" + std::to_string(step.line);
    if (game.bootFailed()) return ReportBootFailure(game, where, err);
    if (result.kind == HookResult::Ok) continue;
    game.Print("failed: " + result.message);
    err << where << ": " << result.message << '\n';
    return result.kind == HookResult::Failed ? kFailed : kScriptError;
  }
  for (int i = 0; i < extraFrames && !game.bootFailed(); ++i) game.StepFrame();
  if (!game.Boot()) return ReportBootFailure(game, script.file, err);
  game.Print("end");
  return kPassed;
}

}  // namespace script
