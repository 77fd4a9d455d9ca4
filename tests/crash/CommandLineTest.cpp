// truckgame's command line at its edges: empty values, numbers just past their
// ranges or in forms the parser does not take, flags given twice, paths that
// are folders, devices or nothing at all, and scene folders whose build list or
// first scene is broken. Each is one clear line on stderr and exit status 2,
// never a crash and never a run that quietly does something else. The cases
// of tests/headless are not repeated here.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "CrashSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Outcome;
using testsupport::RunTruckgame;
using testsupport::ScratchDir;
using testing::HasSubstr;
using testing::StartsWith;

// Runs the real truckgame program with bad arguments and with broken scene folders, and judges it
// from outside by exit status, stderr and what it leaves on disk. Two of the tests are tables: a
// row holds the input and a fragment of the expected message, and a loop starts a new process for
// it. The checks in the loops are non-fatal and print the row's arguments or name, so one bad row
// does not hide the rest.
struct BadCommandLine {
  std::vector<std::string> args;
  std::string message;  // part of the one line on stderr
};

TEST(CommandLine, EveryBadArgumentIsOneLineAndStatusTwo) {
  ScratchDir dir;
  const std::string folder = dir.path().string();
  const std::string scenes = crash_tests::kScenes.string();
  // The numbers sit just outside their ranges: 18446744073709551616 is 2^64, one more than a
  // 64-bit seed can hold, and 2147483648 is one past the largest 32-bit signed frame count. 1e999
  // is well-formed but too large for a double.
  const std::vector<BadCommandLine> cases = {
      {{"--headless", "--script", folder}, "--script: a folder, not a file: " + folder},
      {{"--headless", "--script", "/dev/null"}, "--script: not a regular file: /dev/null"},
      {{"--headless", "--script", ""}, "--script: no such file: "},
      {{"--headless", "--script"}, "--script: 1 required"},
      {{"--headless", "--scenes", TRUCKGAME_BIN}, std::string("--scenes: not a folder: ") + TRUCKGAME_BIN},
      {{"--headless", "--data-dir", ""}, "--data-dir: expected a folder, got an empty string"},
      {{"--headless", "--seed", ""}, "--seed: expected a whole number from 0 to 18446744073709551615, got \"\""},
      {{"--headless", "--seed", "18446744073709551616"}, "--seed: expected a whole number"},
      {{"--headless", "--seed", "1", "--seed", "2"}, "--seed"},
      {{"--headless", "--frames", "-1"}, "--frames: expected a whole number from 0 to 2147483647, got \"-1\""},
      {{"--headless", "--frames", "2147483648"}, "--frames: expected a whole number from 0 to 2147483647"},
      {{"--headless", "--frames", "1e3"}, "--frames: expected a whole number"},
      {{"--headless", "--fill-a", "1e999"}, "--fill-a: expected a fill chance from 0 to 1, got \"1e999\""},
      {{"--headless", "--fill-a", "0x1"}, "--fill-a: expected a fill chance from 0 to 1, got \"0x1\""},
      {{"--headless", "--fill-b", ""}, "--fill-b: expected a fill chance from 0 to 1, got \"\""},
      {{"--headless", "--ad-latency", "inf"}, "--ad-latency: expected seconds from 0 to 3600, got \"inf\""},
      {{"--headless", "--ad-latency", "3600.5"}, "--ad-latency: expected seconds from 0 to 3600"},
      {{"--headless", "--offline=maybe"}, "--offline"},
      {{"--headless", "-x"}, "-x"},
      {{"--headless", ""}, "not expected"},
      {{"--headless", "--scenes", scenes, "--script"}, "--script"},
  };
  for (const BadCommandLine& c : cases) {
    Outcome run = RunTruckgame(c.args);
    std::string args = testing::PrintToString(c.args);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.err;
    EXPECT_THAT(run.err, StartsWith("truckgame: ")) << args;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << args;
    // The fragment check alone would also pass if more text followed the message; counting
    // newlines rules that out.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << "\n" << run.err;
    EXPECT_EQ(run.out, "") << args;
  }
}

TEST(CommandLine, AnEmptyDataDirNeverFallsBackToThePlayersFolder) {
  ScratchDir home;
  Outcome run = RunTruckgame({"--headless", "--scenes", crash_tests::kScenes.string(), "--data-dir", ""}, home.path());
  EXPECT_EQ(run.status, 2);
  // The exit status cannot show this: a folder could have been made before the error was reported.
  EXPECT_FALSE(fs::exists(home.path() / "truckgame")) << "the player's data folder was used";
}

struct BrokenSceneFolder {
  std::string name;
  std::string buildList;   // build.json; empty: not there
  // Empty means the file is not written, as for buildList.
  std::string firstScene;  // scene.json
  std::string message;     // part of stderr
};

TEST(CommandLine, ABrokenBuildListOrFirstSceneIsASetupErrorNamingTheFile) {
  const std::string good = R"({ "scenes": [ { "name": "first", "file": "scene.json" } ] })";
  const std::vector<BrokenSceneFolder> cases = {
      {"no build list", "", "", "build.json: no such file"},
      {"garbage build list", "\x7f" "ELF\x01\x02", "", "build.json: expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}"},
      {"build list cut short", good.substr(0, 20), "", "build.json: expected {\"scenes\""},
      {"scenes not a list", R"({ "scenes": { "first": "scene.json" } })", "", "build.json: expected {\"scenes\""},
      {"entry of the wrong kind", R"({ "scenes": [ { "name": 1, "file": "scene.json" } ] })", "",
       "build.json: scene 0: expected {\"name\": ..., \"file\": ...}"},
      {"no scenes", R"({ "scenes": [] })", "", "build.json: the build list is empty"},
      {"first scene missing", good, "", "the game could not start: Scene load failed: "},
      {"first scene cut short", good, R"({ "objects": [ { "name": )", "scene.json: invalid JSON at byte 26"},
      {"first scene outside the folder", R"({ "scenes": [ { "name": "first", "file": "../scene.json" } ] })", "",
       "../scene.json: a scene file must lie inside the scene folder"},
  };
  for (const BrokenSceneFolder& c : cases) {
    ScratchDir dir;
    fs::path scenes = dir.path() / "scenes";
    fs::create_directory(scenes);
    if (!c.buildList.empty()) dir.File("scenes/build.json", c.buildList);
    if (!c.firstScene.empty()) dir.File("scenes/scene.json", c.firstScene);
    Outcome run = RunTruckgame({"--headless", "--scenes", scenes.string(), "--data-dir", (dir.path() / "data").string()});
    EXPECT_EQ(run.status, 2) << c.name << "\n" << run.err;
    EXPECT_THAT(run.err, StartsWith("truckgame: ")) << c.name;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.name;
  }
}


// What a scene folder, a script or a picture's file may turn out to be: a
// folder, a named pipe no one writes to, a link to a device that never ends, a
// file of hundreds of megabytes, a file of the kernel's that fails half-way, a
// name that is empty, a value of megabytes or of bytes that are not text.
// Each ends at once with one clear line that says what it is, status 2 (1 for
// --check-scenes, which found errors in scenes it could read the list of).
struct HostileInput {
  std::string name;
  std::function<void(const fs::path& scenes)> arrange;  // in a copy of the small scene folder
  std::vector<std::string> args;                      // SCENES stands for that folder
  int status;
  std::string message;  // part of the one line on stderr
};

TEST(CommandLine, HostileFilesAndValuesEndAtOnceSayingWhatTheyAre) {
  auto replace = [](const std::string& file, auto make) {
    return [file, make](const fs::path& scenes) {
      fs::remove(scenes / file);
      make(scenes / file);
    };
  };
  auto folder = [](const fs::path& at) { fs::create_directory(at); };
  auto pipe = [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); };
  auto zero = [](const fs::path& at) { fs::create_symlink("/dev/zero", at); };
  auto huge = [](const fs::path& at) {
    testsupport::WriteFile(at, "{");
    fs::resize_file(at, 300u << 20);  // sparse: no disk is used
  };
  auto nothing = [](const fs::path&) {};
  const std::vector<std::string> headless = {"--headless", "--scenes", "SCENES"};
  const std::vector<std::string> check = {"--check-scenes", "--scenes", "SCENES"};
  auto with = [](std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const std::string bigValue(100000, '7');  // an argument may be at most 128 KiB
  const std::vector<HostileInput> cases = {
      {"build list a folder", replace("build.json", folder), headless, 2, "build.json: is a folder, not a file"},
      {"build list a folder, checked", replace("build.json", folder), check, 2, "build.json: is a folder, not a file"},
      {"build list a pipe", replace("build.json", pipe), headless, 2, "build.json: is a named pipe, not a file"},
      {"build list a pipe, checked", replace("build.json", pipe), check, 2, "build.json: is a named pipe, not a file"},
      {"build list of /dev/zero", replace("build.json", zero), check, 2, "build.json: is a device, not a file"},
      {"build list of 300 MB", replace("build.json", huge), headless, 2,
       "build.json: is 314572800 bytes, more than a build list may be"},
      {"first scene a pipe", replace("yard.json", pipe), headless, 2,
       "Scene load failed: scenes/yard.json: is a named pipe, not a file"},
      {"first scene a pipe, checked", replace("yard.json", pipe), check, 1,
       "scenes/yard.json: is a named pipe, not a file"},
      {"first scene of /dev/zero", replace("yard.json", zero), headless, 2,
       "Scene load failed: scenes/yard.json: is a device, not a file"},
      {"second scene a folder, checked", replace("garage.json", folder), check, 1,
       "scenes/garage.json: is a folder, not a file"},
      {"script that fails half-way", nothing, with(headless, {"--script", "/proc/self/mem"}), 2,
       "/proc/self/mem: cannot be read (Input/output error)"},
      {"screenshot without a name", nothing, with(headless, {"--screenshot", ""}), 2,
       "--screenshot: expected a file name, got an empty string"},
      {"a value of 100 kB", nothing, with(headless, {"--fill-a", bigValue}), 2,
       "--fill-a: expected a fill chance from 0 to 1, got \"" + std::string(100, '7') + "\xE2\x80\xA6\" (100000 bytes)"},
      {"a value that is not text", nothing, with(headless, {"--seed", "1\xff"}), 2,
       "--seed: expected a whole number from 0 to 18446744073709551615, got \"1\\xff\""},
      {"an argument that is not text", nothing, with(headless, {"\xc3\x28"}), 2, "not expected: \"\\xc3(\""},
  };
  for (const HostileInput& c : cases) {
    ScratchDir dir;
    fs::path scenes = dir.path() / "scenes";
    fs::copy(crash_tests::kScenes, scenes);
    c.arrange(scenes);
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
      if (a == "SCENES") a = scenes.string();
    args.insert(args.end(), {"--data-dir", (dir.path() / "data").string()});
    Outcome run = RunTruckgame(args);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err.substr(0, 1000);
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.name;
    EXPECT_THAT(run.err, StartsWith(c.status == 2 ? "truckgame: " : "scenes/")) << c.name;
    EXPECT_LT(run.err.size(), 1000u) << c.name;
    EXPECT_EQ(run.err.find('\xff'), std::string::npos) << c.name << ": a raw byte on the terminal";
  }
}

}  // namespace
