/*
 * Plays a script against a HeadlessGame, or checks the scenes without creating a game. RunHeadless
 * reads the build list and then the script, builds the game, lets the window attach, runs the
 * script and lets the window adjust the status. Both entry points share ReadBuildList and return
 * kScriptError when it fails.
 */
#include "headless/HeadlessRuntime.h"

#include <fstream>
#include <iterator>

#include "headless/HeadlessGame.h"
#include "headless/PlayScript.h"
#include "headless/ScriptRunner.h"
#include "platform/scene/SceneCheck.h"

namespace headless {

namespace {

constexpr const char* kProgram = "truckgame: ";

Parsed<engine::BuildList> ReadBuildList(const Options& options) {
  std::string error;
  engine::BuildList list = engine::BuildList::Load(options.sceneDir, error);
  if (!error.empty()) return Parsed<engine::BuildList>::Error(error);
  // An empty list is refused here, so callers can count on at least one scene.
  if (list.scenes.empty())
    return Parsed<engine::BuildList>::Error((options.sceneDir / "build.json").string() + ": the build list is empty");
  return list;
}

Parsed<PlayScript> ReadScript(const Options& options) {
  if (!options.script) return PlayScript{"truckgame", {}};  // messages then start with the program
  std::string name = options.script->string();
  std::ifstream in(*options.script, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // Only the stream's state is tested, so an empty file is no read error and goes on to the
  // parser.
  if (!in.is_open() || in.bad()) return Parsed<PlayScript>::Error(name + ": cannot be read");
  return ParsePlayScript(text, name);
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err, const ScriptWindow* window) {
  if (options.screenshot && !window) {
    err << kProgram << "--screenshot needs the desktop runtime; a headless run draws nothing\n";
    return kScriptError;
  }
  auto buildList = ReadBuildList(options);
  if (!buildList) {
    err << kProgram << buildList.error() << '\n';
    return kScriptError;
  }
  auto script = ReadScript(options);
  if (!script) {
    err << script.error() << '\n';
    return kScriptError;
  }
  // Exceptions from building the game, the script or the window end here as a message and
  // kScriptError. The game is already destroyed when the handler runs, and the flush keeps the
  // transcript written up to then.
  try {
    HeadlessGame game(options, std::move(*buildList), out);
    // Attached before the script runs, so the window's frame hooks are in place for the first
    // frame.
    if (window && !window->attach(game)) return kScriptError;
    int status = RunPlayScript(*script, game, options.frames, err);
    if (window) status = window->finish(game, status);
    out.flush();
    return status;
  } catch (const std::exception& e) {
    out.flush();
    err << kProgram << e.what() << '\n';
    return kScriptError;
  }
}

int CheckAllScenes(const Options& options, std::ostream& out, std::ostream& err) {
  auto buildList = ReadBuildList(options);
  if (!buildList) {
    err << kProgram << buildList.error() << '\n';
    return kScriptError;
  }
  std::vector<std::string> errors = engine::CheckScenes(*buildList);
  for (const std::string& e : errors) err << e << '\n';
  size_t scenes = buildList->scenes.size();
  // Every scene error has been listed by now; kFailed tells faulty scenes apart from a build list
  // that could not be read.
  if (!errors.empty()) {
    err << kProgram << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << scenes << " scenes\n";
    return kFailed;
  }
  out << kProgram << scenes << " scenes checked, no errors\n";
  return kPassed;
}

}  // namespace headless
