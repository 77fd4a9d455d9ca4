#include "headless/HeadlessRuntime.h"

#include <fstream>
#include <iterator>

#include "headless/HeadlessGame.h"
#include "script/PlayScript.h"
#include "script/ScriptRunner.h"
#include "platform/scene/SceneLoader.h"

namespace headless {

namespace {

constexpr const char* kProgram = "truckgame: ";

engine::Expected<engine::BuildList> ReadBuildList(const app::Options& options) {
  std::string error;
  engine::BuildList list = engine::BuildList::Load(options.sceneDir, error);
  if (!error.empty()) return engine::Unexpected(error);
  if (list.scenes.empty())
    return engine::Unexpected((options.sceneDir / "build.json").string() + ": the build list is empty");
  return list;
}

engine::Expected<script::PlayScript> ReadScript(const app::Options& options) {
  if (!options.script) return script::PlayScript{"truckgame", {}};  // messages then start with the program
  std::string name = options.script->string();
  std::ifstream in(*options.script, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in.is_open() || in.bad()) return engine::Unexpected(name + ": cannot be read");
  return script::ParsePlayScript(text, name);
}

}  // namespace

int RunHeadless(const app::Options& options, std::ostream& out, std::ostream& err, const ScriptWindow* window) {
  if (options.screenshot && !window) {
    err << kProgram << "--screenshot needs the desktop runtime; a headless run draws nothing\n";
    return script::kScriptError;
  }
  auto buildList = ReadBuildList(options);
  if (!buildList) {
    err << kProgram << buildList.error() << '\n';
    return script::kScriptError;
  }
  auto script = ReadScript(options);
  if (!script) {
    err << script.error() << '\n';
    return script::kScriptError;
  }
  try {
    HeadlessGame game(options, std::move(*buildList), out);
    if (window && !window->attach(game)) return script::kScriptError;
    int status = script::RunPlayScript(*script, game, options.frames, err);
    if (window) status = window->finish(game, status);
    out.flush();
    return status;
  } catch (const std::exception& e) {
    out.flush();
    err << kProgram << e.what() << '\n';
    return script::kScriptError;
  }
}

int CheckAllScenes(const app::Options& options, std::ostream& out, std::ostream& err) {
  auto buildList = ReadBuildList(options);
  if (!buildList) {
    err << kProgram << buildList.error() << '\n';
    return script::kScriptError;
  }
  std::vector<std::string> errors = engine::CheckScenes(*buildList);
  for (const std::string& e : errors) err << e << '\n';
  size_t scenes = buildList->scenes.size();
  if (!errors.empty()) {
    err << kProgram << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << scenes << " scenes\n";
    return script::kFailed;
  }
  out << kProgram << scenes << " scenes checked, no errors\n";
  return script::kPassed;
}

}  // namespace headless
