#include "headless/HeadlessRuntime.h"


#include "app/SceneFolder.h"
#include "headless/HeadlessGame.h"
#include "platform/core/Echo.h"
#include "platform/engine/TextFile.h"
#include "script/PlayScript.h"
#include "script/ScriptRunner.h"

namespace headless {

namespace {

constexpr const char* kProgram = "truckgame: ";

// A play script of thousands of lines is a few hundred kilobytes; tests give
// words of megabytes on purpose. Anything bigger is not a play script.
constexpr size_t kMaxScriptBytes = 64u << 20;

engine::Expected<script::PlayScript> ReadScript(const app::Options& options) {
  if (!options.script) return script::PlayScript{"truckgame", {}};  // messages then start with the program
  // Messages name it as given, its bytes that are not text by their code.
  std::string name = engine::Printable(options.script->string());
  auto text = engine::ReadTextFile(*options.script, {kMaxScriptBytes, "a play script", "no such file"});
  if (!text) return engine::Unexpected(kProgram + name + ": " + text.error());
  return script::ParsePlayScript(*text, name);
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
