#include "headless/HeadlessRuntime.h"

#include <fstream>
#include <iterator>

#include "app/SceneFolder.h"
#include "headless/HeadlessGame.h"
#include "script/PlayScript.h"
#include "script/ScriptRunner.h"

namespace headless {

namespace {

constexpr const char* kProgram = "truckgame: ";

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
  auto buildList = app::ReadBuildList(options);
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

}  // namespace headless
