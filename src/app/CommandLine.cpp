#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>

#include "app/SceneFolder.h"
#include "headless/HeadlessRuntime.h"
#include "platform/core/Echo.h"
#include "script/ScriptValues.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// How a message shows a path it was given: whole (a path is the one thing
// that a reader must see whole to find it), its bytes that are not text by
// their code; one longer than any path can be is cut as other values are.
std::string ShownPath(const std::string& path) {
  return path.size() <= 4096 ? engine::Printable(path) : engine::EchoBare(path);
}

// Validators answer with the reason, or nothing when the value is fine.
CLI::Validator Check(std::string description, std::function<std::string(const std::string&)> check) {
  // CLI11 passes the value by non-const reference, as a validator may rewrite it; check sees it as
  // const, so validators built here only judge.
  return CLI::Validator([check](std::string& value) { return check(value); }, std::move(description));
}

CLI::Validator NumberFrom(double low, double high, std::string what) {
  return Check("NUMBER", [low, high, what](const std::string& v) -> std::string {
    auto n = script::ParseNumber(v);
    if (!n || *n < low || *n > high) return "expected " + what + ", got " + engine::Echo(v);
    return {};
  });
}

const CLI::Validator kFillChance = NumberFrom(0, 1, "a fill chance from 0 to 1");
const CLI::Validator kLatency = NumberFrom(0, 3600, "seconds from 0 to 3600");

// Digits only: no sign, so a negative seed is refused rather than wrapped round.
CLI::Validator WholeNumberUpTo(uint64_t high) {
  return Check("N", [high](const std::string& v) -> std::string {
    uint64_t n = 0;
    auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || error != std::errc() ||
        end != v.data() + v.size() || n > high)
      return "expected a whole number from 0 to " + std::to_string(high) + ", got " + engine::Echo(v);
    return {};
  });
}

const CLI::Validator kFile = Check("FILE", [](const std::string& v) -> std::string {
  std::error_code ec;
  if (fs::is_regular_file(v, ec)) return "";
  if (fs::is_directory(v, ec)) return "a folder, not a file: " + ShownPath(v);
  return fs::exists(v, ec) ? "not a regular file: " + ShownPath(v) : "no such file: " + ShownPath(v);
});

const CLI::Validator kFolder = Check("DIR", [](const std::string& v) -> std::string {
  std::error_code ec;
  if (fs::is_directory(v, ec)) return "";
  return fs::exists(v, ec) ? "not a folder: " + ShownPath(v) : "no such folder: " + ShownPath(v);
});

// An empty value would leave the option unset, and the run would keep its
// progress in the player's own folder: a script's "--data-dir $DIR" with DIR
// unset must not touch the player's progress.
const CLI::Validator kFolderOrNew = Check("DIR", [](const std::string& v) -> std::string {
  std::error_code ec;
  if (v.empty()) return "expected a folder, got an empty string";
  return !fs::exists(v, ec) || fs::is_directory(v, ec) ? "" : "not a folder: " + ShownPath(v);
});

// An empty name would leave the option unset, and the run would end without
// the picture it was asked for and without a word.
const CLI::Validator kFileToWrite = Check("FILE", [](const std::string& v) -> std::string {
  return v.empty() ? "expected a file name, got an empty string" : "";
});

// Holds values as the parser writes them. In the plain strings empty stands for "not given",
// except sceneDir, which starts at the built-in folder.
struct Raw {
  std::string script, dataDir, sceneDir = TRUCK_SCENE_DIR, screenshot;
  std::optional<uint64_t> seed;
};

void Describe(CLI::App& app, Options& o, Raw& raw) {
  app.add_flag("--headless", o.headless, "No window and no audio: play the script and print the transcript");
  app.add_option("--script", raw.script, "The play script to run")->check(kFile);
  app.add_option("--data-dir", raw.dataDir, "Folder of the progress store (default: the player's data folder)")
      ->check(kFolderOrNew);
  app.add_option("--seed", raw.seed, "Seed of the run's random integers")->check(WholeNumberUpTo(UINT64_MAX));
  app.add_flag("--offline", o.offline, "Start without network reachability");
  app.add_option("--fill-a", o.fillA, "Fill chance of the sandbox ad network A, 0 to 1 (default 1)")->check(kFillChance);
  app.add_option("--fill-b", o.fillB, "Fill chance of the sandbox ad network B, 0 to 1 (default 1)")->check(kFillChance);
  app.add_option("--ad-latency", o.adLatency, "Seconds from an ad load to its answer (default 0.5)")->check(kLatency);
  app.add_option("--screenshot", raw.screenshot, "Desktop: save the last frame as a PNG")->check(kFileToWrite);
  app.add_flag("--check-scenes", o.checkScenes, "Load every scene of the build list and report the errors");
  app.add_option("--scenes", raw.sceneDir, "The scene folder with its build.json")->check(kFolder);
  app.add_option("--frames", o.frames, "Frames to run after the script (or after start-up without one)")
      ->check(WholeNumberUpTo(INT32_MAX));
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app("The truck game. Plays in a window, or headless with a play script.", "truckgame");
  Options options;
  Raw raw;
  Describe(app, options, raw);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::ExtrasError&) {
    // Named here rather than by the parser, which would echo each whole.
    std::string extras;
    for (const std::string& arg : app.remaining()) extras += (extras.empty() ? "" : " ") + engine::Echo(arg);
    err << "truckgame: not expected: " << extras << " (see truckgame --help)\n";
    return {std::nullopt, 2};
  } catch (const CLI::ParseError& e) {
    err << "truckgame: " << engine::Printable(e.what()) << " (see truckgame --help)\n";
    return {std::nullopt, 2};
  }
  if (!raw.script.empty()) options.script = raw.script;
  if (!raw.dataDir.empty()) options.dataDir = raw.dataDir;
  if (!raw.screenshot.empty()) options.screenshot = raw.screenshot;
  options.sceneDir = raw.sceneDir;
  options.seed = raw.seed;
  return {options, 0};
}

int RunGame(int argc, char** argv, DesktopEntry desktop) {
  ParsedCommandLine parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.status;
  const Options& options = *parsed.options;
  // The order sets the precedence: --check-scenes wins over --headless, and --headless wins over
  // an available desktop runtime.
  if (options.checkScenes) return CheckAllScenes(options, std::cout, std::cerr);
  if (options.headless) return headless::RunHeadless(options, std::cout, std::cerr);
  if (desktop) return desktop(options);
  // With neither a desktop nor a script there is nothing to play, so this ends with status 2 like
  // a bad command line.
  if (!options.script) {
    std::cerr << "truckgame: this build has no desktop runtime; play headless with --headless --script FILE\n";
    return 2;
  }
  std::cerr << "truckgame: this build has no desktop runtime; playing the script headless\n";
  return headless::RunHeadless(options, std::cout, std::cerr);
}

}  // namespace app
