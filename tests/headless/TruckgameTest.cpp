// truckgame end to end: the command line, play scripts on the small scenes
// of scenes/, exit statuses, error messages and the transcript.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Truckgame.h"

using namespace headless_tests;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

// Plays truckgame with argument lists and short play scripts, then judges what comes back: the
// exit status, the one error text and the printed transcript. Status 0 means that the run held, 1
// that a check of the script or of the scenes failed, and 2 that the arguments, the script or the
// start of the game were no good. The larger tests are tables of rows run in a loop, where a
// script row gets its own scratch folder so that stored progress cannot pass from one row to the
// next. Transcript lines carry a frame and time stamp, while Events gives the same lines without
// it for checks of order.
const fs::path kTour = kTestDir / "scripts" / "tour.play";

// Finds the first line equal to the whole text, not just containing it. A missing line records a
// failure and yields lines.size(), so the caller's comparison still runs and the message names the
// line that was not there.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  auto it = std::find(lines.begin(), lines.end(), line);
  EXPECT_NE(it, lines.end()) << "no line: " << line;
  return size_t(it - lines.begin());
}

// --- the command line -------------------------------------------------------------

struct CommandLineCase {
  // The whole argument list, --headless included; nothing is added to it in the loop.
  std::vector<std::string> args;
  // The exit status expected; 2 in each row, the status for a command line that cannot be used.
  int status;
  std::string message;  // part of the one line on stderr
};

// The rows probe the edges of each value: 1.5 and -0.1 lie just outside a chance, "nan" can be
// read as a number but is no chance, and the 23-digit seed overflows 64 bits. The path rows
// separate a missing path from one of the wrong kind: TRUCKGAME_BIN exists but is not a folder,
// and kTestDir is a folder but has no build.json.
TEST(CommandLine, BadArgumentsAreOneClearLineAndStatusTwo) {
  const std::vector<CommandLineCase> cases = {
      {{"--headless", "--bogus"}, 2, "--bogus"},
      {{"--headless", "stray"}, 2, "stray"},
      {{"--headless", "--fill-a", "1.5"}, 2, "--fill-a: expected a fill chance from 0 to 1, got \"1.5\""},
      {{"--headless", "--fill-b", "-0.1"}, 2, "--fill-b: expected a fill chance from 0 to 1"},
      {{"--headless", "--fill-a", "nan"}, 2, "--fill-a: expected a fill chance"},
      {{"--headless", "--fill-a", "half"}, 2, "--fill-a: expected a fill chance"},
      {{"--headless", "--ad-latency", "-1"}, 2, "--ad-latency: expected seconds"},
      {{"--headless", "--seed", "-4"}, 2, "--seed: expected a whole number"},
      {{"--headless", "--seed", "99999999999999999999999"}, 2, "--seed"},
      {{"--headless", "--frames", "ten"}, 2, "--frames: expected a whole number"},
      {{"--headless", "--script", "no/such/script.play"}, 2, "--script: no such file: no/such/script.play"},
      {{"--headless", "--scenes", "no/such/folder"}, 2, "--scenes: no such folder: no/such/folder"},
      {{"--headless", "--data-dir", TRUCKGAME_BIN}, 2, "--data-dir: not a folder"},
      {{"--headless", "--scenes", kScenes, "--screenshot", "shot.png"}, 2, "--screenshot needs the desktop runtime"},
      {{"--headless", "--scenes", kTestDir.string()}, 2, "build.json: no such file"},
  };
  for (const CommandLineCase& c : cases) {
    Outcome run = RunTruckgame(c.args);
    std::string args = testing::PrintToString(c.args);
    // Expectations rather than assertions, so that one bad row does not hide the rows after it;
    // the printed arguments tell which row failed.
    EXPECT_EQ(run.status, c.status) << args << "\n" << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << args;
    // Counting line ends demands exactly one: an empty stderr fails, and so does a usage text or a
    // second message after the first.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << "\n" << run.err;
    EXPECT_EQ(run.out, "") << args;
  }
}

// Help goes to stdout with status 0, unlike the errors above. The flags are looked for as plain
// substrings, but "--check-scenes" cannot stand in for "--scenes", since it has a single dash
// before "scenes".
TEST(CommandLine, HelpListsEveryFlagAndExitsZero) {
  Outcome run = RunTruckgame({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* flag : {"--headless", "--script", "--data-dir", "--seed", "--offline", "--fill-a", "--fill-b",
                           "--ad-latency", "--screenshot", "--check-scenes", "--scenes", "--frames"})
    EXPECT_THAT(run.out, HasSubstr(flag));
}

TEST(CommandLine, WithoutADesktopRuntimeAScriptPlaysHeadlessAndNoScriptIsAnError) {
  ScratchDir dir;
  // Scene 0 is active only once the game has started, so status 0 for this script shows that its
  // lines were really played.
  fs::path script = dir.File("p.play", "frames 2\nexpect scene 0\n");
  Outcome played = RunTruckgame({"--scenes", kScenes, "--data-dir", dir.path().string(), "--script", script.string()});
  // Neither --headless nor a script: without a desktop runtime there is nothing to play, and the
  // error must tell the user which flags to give.
  Outcome bare = RunTruckgame({"--scenes", kScenes});
#if TRUCK_HAS_DESKTOP
  // The skip returns from the test, so the expectations below are judged only in a build without a
  // desktop runtime.
  GTEST_SKIP() << "this build has a desktop runtime";
#endif
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_THAT(played.err, HasSubstr("no desktop runtime; playing the script headless"));
  EXPECT_THAT(played.lines, Contains(HasSubstr("scene 0 \"start\" loaded")));
  EXPECT_EQ(bare.status, 2);
  EXPECT_THAT(bare.err, HasSubstr("--headless --script FILE"));
}

// A frame lasts 1/60 s, so 90 frames end at 90 / 60 = 1.500 s. The whole transcript is compared,
// so anything else the start scene logged in that time would fail the test.
TEST(CommandLine, WithoutAScriptTheGameStartsAndRunsTheFramesAsked) {
  Outcome run = RunTruckgame({"--headless", "--scenes", kScenes, "--frames", "90"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines, (std::vector<std::string>{"[frame 0 t=0.000] scene 0 \"start\" loaded",
                                                 "[frame 90 t=1.500] end"}));
}

TEST(CheckScenes, TheShippedAndTheTestScenesAreClean) {
  // With no --scenes the shipped scenes are checked. Their number is left out of the expected
  // text, so adding a level does not break this test.
  Outcome shipped = RunTruckgame({"--check-scenes"});
  EXPECT_EQ(shipped.status, 0) << shipped.err;
  EXPECT_THAT(shipped.out, HasSubstr("scenes checked, no errors"));
  Outcome small = RunTruckgame({"--check-scenes", "--scenes", kScenes});
  EXPECT_EQ(small.status, 0) << small.err;
  // The small scene folder is pinned to two scenes; adding one there means changing this count.
  EXPECT_THAT(small.out, HasSubstr("2 scenes checked, no errors"));
}

// Faulty scenes give status 1, as the check itself could run; status 2 is for a setup that cannot
// be used. The total over both scenes shows that the check goes on after the first error.
TEST(CheckScenes, ListsTheErrorsOfEverySceneAndFails) {
  Outcome run = RunTruckgame({"--check-scenes", "--scenes", (kTestDir / "broken_scenes").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, AllOf(HasSubstr("start.json"), HasSubstr("NoSuchComponent"), HasSubstr("missing.json"),
                             HasSubstr("2 errors in 2 scenes")));
}

TEST(CheckScenes, ReportsDynamicBodiesThatTheSceneStartsOnOneAnother) {
  // A pile of cones, one cone inside another in a level, and what may overlap:
  // cones side by side, the garage's trucks, a hinged trailer, a cone in a wall.
  Outcome run = RunTruckgame({"--check-scenes", "--scenes", (kTestDir / "crowded_scenes").string()});
  EXPECT_EQ(run.status, 1);
  // The report is expected under the name of one object of the overlapping pair, with the other
  // named after "the dynamic body of".
  for (const char* later : {"PiledCone2", "PiledCone3", "LevelCone", "StackedCone2"})
    EXPECT_THAT(run.err, HasSubstr(std::string("object \"") + later + "\", Rigidbody: overlaps the dynamic body of"));
  // Four errors for the four names above leave no room for the permitted overlaps, which would
  // raise the total if they were reported.
  EXPECT_THAT(run.err, HasSubstr("4 errors in 1 scenes"));
}

TEST(Startup, ASceneZeroThatCannotLoadIsASetupError) {
  ScratchDir dir;
  fs::path script = dir.File("p.play", "set Cash 5\nwait 1\n");
  Outcome run = RunTruckgame({"--headless", "--scenes", (kTestDir / "broken_scenes").string(), "--script", script.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, AllOf(StartsWith(script.string() + ":2: the game could not start: "), HasSubstr("NoSuchComponent")));

  // Without a script there is no line to blame, so the message begins with the program's name
  // instead.
  Outcome bare = RunTruckgame({"--headless", "--scenes", (kTestDir / "broken_scenes").string()});
  EXPECT_EQ(bare.status, 2);
  EXPECT_THAT(bare.err, StartsWith("truckgame: the game could not start: "));
}

// --- the language -------------------------------------------------------------------

TEST(PlayScript, TheTourUsesEveryCommandAndConditionAndHolds) {
  ScratchDir dir;
  Outcome run = Play(kTour, dir.path());
  // An assertion, since the checks below take the order and the last line of the transcript and
  // mean nothing after a failed run.
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> events = Events(run);

  // Commands before the first frame run before scene 0 is loaded.
  EXPECT_LT(IndexOf(events, "store Cash = 1000"), IndexOf(events, "scene 0 \"start\" loaded"));
  // Before the first scene is loaded the active scene counts as -1, and a script may already test
  // that.
  EXPECT_LT(IndexOf(events, "> expect scene -1"), IndexOf(events, "scene 0 \"start\" loaded"));
  // A key may contain a space and a value may be negative. The stamp is still frame 0 because the
  // command ran before any frame.
  EXPECT_THAT(run.lines, Contains("[frame 0 t=0.000] store Odd Key = -5"));
  // Every command is printed as written, without its comment.
  EXPECT_THAT(events, Contains("> set Cash 1000"));
  // The echo keeps the escapes of the script: the line reads \"hi\" and C:\\trucks there, and each
  // quote and backslash is escaped once more for C++.
  EXPECT_THAT(events, Contains("> expect text Canvas/InfoPanel/Message \"Say \\\"hi\\\" to C:\\\\trucks\""));
  // A tap names the button it clicked; its handler ran before the next line.
  EXPECT_LT(IndexOf(events, "click Canvas/LevelSeven"),
            IndexOf(events, "log Scene with build index 7 couldn't be loaded because it has not been added to the "
                            "build list"));
  // In the background the device time goes on without frames.
  EXPECT_THAT(run.lines, Contains("[frame 1 t=0.017] application in the background"));
  // One second passes between the two stamps, 0.017 to 1.017, while the frame number stays at 1.
  // From here on the time is one second ahead of frame / 60.
  EXPECT_THAT(run.lines, Contains("[frame 1 t=1.017] > foreground"));
  EXPECT_THAT(run.lines, Contains("[frame 1 t=1.017] application in the foreground"));
  // The scene loads at the end of the frame after the tap.
  EXPECT_THAT(run.lines, Contains("[frame 1 t=1.017] click Canvas/PlayButton"));
  // The tap came in frame 1, so the load shows one frame later: 1.017 + 1/60 = 1.033.
  EXPECT_THAT(run.lines, Contains("[frame 2 t=1.033] scene 1 \"next\" loaded"));
  // The new scene's button can be tapped under the same stamp as its load, with no frame in
  // between.
  EXPECT_THAT(run.lines, Contains("[frame 2 t=1.033] click BackButton"));
  EXPECT_THAT(run.lines, Contains("[frame 3 t=1.050] scene 0 \"start\" loaded"));
  // 33 frames make 33 / 60 = 0.550 s, and the second spent in the background brings it to 1.550. A
  // frame added to the tour changes this line.
  EXPECT_EQ(run.lines.back(), "[frame 33 t=1.550] end");
}

TEST(PlayScript, SameScriptAndSeedGiveTheSameTranscriptByteForByte) {
  // Two fresh folders, because progress left by the first run would otherwise be read by the
  // second and could change its transcript.
  ScratchDir first, second;
  Outcome a = Play(kTour, first.path(), {"--seed", "7"});
  Outcome b = Play(kTour, second.path(), {"--seed", "7"});
  ASSERT_EQ(a.status, 0) << a.err;
  // Guards the comparison below: two empty or cut-off transcripts would also be equal.
  EXPECT_GT(a.lines.size(), 40u);
  EXPECT_EQ(a.out, b.out);
}

// Three runs: one writes, one reads the same data folder, and one with another folder must see 0,
// the value of a key never written. The last run shows that the values come from the folder and
// not from a default.
TEST(PlayScript, ProgressWrittenInOneRunIsReadInTheNextWithTheSameDataDir) {
  ScratchDir dir;
  fs::path data = dir.path() / "data";
  Outcome write = Play(dir.File("write.play", "set Cash 1234\nset Arcade_lvl4 1\nframes 1\n"), data);
  ASSERT_EQ(write.status, 0) << write.err;
  // The keys are expected before the first frame, so stored progress must be readable before scene
  // 0 is loaded.
  Outcome read = Play(dir.File("read.play", "expect key Cash == 1234\nexpect key Arcade_lvl4 == 1\nframes 1\n"), data);
  EXPECT_EQ(read.status, 0) << read.err;
  Outcome fresh = Play(dir.File("fresh.play", "expect key Cash == 0\n"), dir.path() / "other");
  EXPECT_EQ(fresh.status, 0) << fresh.err;
}

TEST(PlayScript, WithoutADataDirProgressIsKeptInThePlayersDataFolder) {
  ScratchDir dir;
  // Goes to RunTruckgame directly, since Play is given a data folder and this test must leave that
  // flag out. The scratch folder passed last is where the player's data is expected to appear.
  auto play = [&](const std::string& name, const std::string& text) {
    return RunTruckgame({"--headless", "--scenes", kScenes, "--script", dir.File(name, text).string()}, dir.path());
  };
  // The script runs no frame at all, so the value has to reach the disk without the game ever
  // having started.
  ASSERT_EQ(play("write.play", "set Cash 77\n").status, 0);
  EXPECT_TRUE(fs::exists(dir.path() / "truckgame" / "progress.db"));
  Outcome read = play("read.play", "expect key Cash == 77\n");
  EXPECT_EQ(read.status, 0) << read.err;
}

// --- failures: status 1, at the first failing line --------------------------------------

struct FailureCase {
  // The whole script; its lines are counted from 1.
  std::string script;
  // The line that must be blamed, which is also the last one to run.
  int line;
  // A part of the message, usually the bracketed state that was found in place of the expected
  // one.
  std::string reason;
};

TEST(PlayScript, AFailedExpectTapOrUntilStopsTheRunWithStatusOne) {
  const std::vector<FailureCase> cases = {
      {"frames 1\nexpect key Cash == 5\nset Cash 3\n", 2, "expectation failed: key Cash == 5 (Cash is 0)"},
      {"frames 1\nexpect active InfoPanel\n", 2, "expectation failed: active InfoPanel (InfoPanel is inactive)"},
      {"frames 1\nexpect active Nowhere\n", 2, "(there is no object \"Nowhere\")"},
      {"frames 1\nexpect not scene 0\n", 2, "expectation failed: not scene 0 (the active scene is 0)"},
      {"frames 1\nexpect text Canvas/Title \"Hello\"\n", 2, "(Canvas/Title shows \"Welcome, driver\")"},
      {"frames 1\nexpect log \"never written\"\n", 2, "(no debug line \"never written\" was written)"},
      {"frames 1\nexpect toast \"Coins added\"\n", 2, "(no toast \"Coins added\" was shown)"},
      {"frames 1\nexpect flag ArcadeMode.isnext == true\n", 2, "(ArcadeMode.isnext is 0)"},
      {"frames 1\nexpect timescale < 1\n", 2, "(the time scale is 1)"},
      {"frames 1\nexpect interactable LockedButton\n", 2, "(LockedButton is not interactable)"},
      {"frames 1\nexpect active ObjectToggle.targets[0]\n", 2, "(ObjectToggle.targets[0] is inactive)"},
      {"tap Load\n", 1, "tap Load: no active, interactable button calls it"},
      {"frames 1\ntap LoadIndex\n", 2,
       "tap LoadIndex: 2 active, interactable buttons call it (Canvas/LevelOne, Canvas/LevelSeven)"},
      {"frames 1\ntap LoadIndex 3\n", 2, "tap LoadIndex 3: no active, interactable button calls it"},
      {"frames 1\ntap Hide\n", 2, "tap Hide: no active, interactable button calls it"},
      {"frames 1\ntap Load\nuntil scene 1\ntap Load\n", 4, "tap Load: no active, interactable button calls it"},
      {"frames 1\ntap Toggle\ntap Toggle\nexpect active Canvas/Badge\n", 4, "(Canvas/Badge is inactive)"},
      {"frames 1\nuntil scene 1 timeout 0.5\n", 2, "until timed out after 0.5 s: scene 1 (the active scene is 0)"},
      {"until active InfoPanel timeout 0\n", 1, "until timed out after 0 s: active InfoPanel"},
      {"frames 1\nexpect enabled Shortcut.SceneLink\n", 2, "(Shortcut.SceneLink is disabled)"},
      {"frames 1\nexpect enabled Nowhere.SceneLink\n", 2, "(there is no object \"Nowhere\")"},
      {"frames 1\nexpect enabled Canvas.SceneLink\n", 2, "(\"Canvas\" has no SceneLink)"},
      {"frames 1\nexpect value Links.SceneLink.scene == \"start\"\n", 2, "(Links.SceneLink.scene is \"next\")"},
      {"frames 1\nexpect value Canvas/PlayButton.Button.interactable == false\n", 2,
       "(Canvas/PlayButton.Button.interactable is true)"},
      {"frames 1\nexpect position Windmill near 0 0 0\n", 2,
       "(Windmill is at (3.00, 0.00, 4.00), 5.00 m from (0.00, 0.00, 0.00))"},
      {"frames 1\nexpect rotation Windmill near 0 90 0\n", 2, "degrees from (0.00, 90.00, 0.00))"},
      {"frames 1\ntap Load\nuntil scene 1\nexpect not playing Horn\n", 4, "(Horn (click) is playing)"},
      {"frames 1\ntap Load\nuntil scene 1\nexpect playing Music\n", 4, "(Music is switched off)"},
      {"frames 1\ntap Load\nuntil scene 1\nexpect pitch Horn == 1\n", 4, "(Horn plays at pitch 1.25)"},
      {"frames 1\nexpect volume < 1\n", 2, "(the master volume is 1)"},
      {"frames 1\nexpect count log \"never\" >= 1\n", 2, "(the debug line \"never\" was written 0 times)"},
      {"frames 1\nexpect toast long \"Coins added\"\n", 2, "(no toast \"Coins added\" was shown as a long toast)"},
      {"frames 1\nexpect opened \"https://example.com\"\n", 2, "(no page \"https://example.com\" was opened)"},
      {"frames 1\nexpect ad showing\n", 2, "(no full-screen ad is on screen)"},
      {"frames 1\nexpect scene 1 or active InfoPanel\n", 2, "(the active scene is 0; InfoPanel is inactive)"},
  };
  for (const FailureCase& c : cases) {
    ScratchDir dir;
    fs::path script = dir.File("fail.play", c.script);
    Outcome run = Play(script, dir.path() / "data");
    EXPECT_EQ(run.status, 1) << c.script << run.err;
    // Rebuilds the message from the expected path and line plus its own text after the position.
    // For "P:2: reason" the search starts behind P, finds the ": " after the 2 and keeps "reason",
    // so the two sides agree only if the line number is right. Starting behind the path keeps a ":
    // " inside it from being taken for the end of the position.
    EXPECT_EQ(run.err, script.string() + ":" + std::to_string(c.line) + ": " +
                           run.err.substr(run.err.find(": ", script.string().size()) + 2))
        << c.script;
    EXPECT_THAT(run.err, StartsWith(script.string() + ":" + std::to_string(c.line) + ": ")) << c.script;
    EXPECT_THAT(run.err, HasSubstr(c.reason)) << c.script;
    // Bites in the first row, whose third line would store 3 if the run went on after the failed
    // expect.
    EXPECT_THAT(run.out, Not(HasSubstr("store Cash = 3"))) << "ran past the failure: " << c.script;
    // A failed run closes its transcript with the failure in place of the usual "end".
    EXPECT_THAT(run.lines.back(), HasSubstr("failed: ")) << c.script;
  }
}

TEST(PlayScript, UntilRunsFramesUntilItsConditionHoldsOrItsTimeout) {
  // The condition is looked at after each frame: the tap in frame 1 loads scene 1 in frame 2, and
  // the run ends there, long before the 5 s are over.
  Outcome held = PlayText("frames 1\ntap Load\nuntil scene 1 timeout 5\n");
  EXPECT_EQ(held.status, 0) << held.err;
  EXPECT_THAT(held.lines, Contains("[frame 2 t=0.033] scene 1 \"next\" loaded"));
  EXPECT_EQ(held.lines.back(), "[frame 2 t=0.033] end");

  // 0.5 s is 30 frames, counted from the until and not from the start: 1 + 30 = 31, and 31 / 60 =
  // 0.517 s.
  Outcome timedOut = PlayText("frames 1\nuntil scene 1 timeout 0.5\n");
  EXPECT_EQ(timedOut.status, 1);
  EXPECT_THAT(timedOut.lines.back(), StartsWith("[frame 31 t=0.517] failed: until timed out"));

  // With no timeout given, 60 s apply: 3600 frames after the first one, at 3601 / 60 = 60.017 s.
  Outcome byDefault = PlayText("frames 1\nuntil scene 1\n");
  EXPECT_THAT(byDefault.lines.back(), StartsWith("[frame 3601 t=60.017] failed: until timed out after 60 s"));
}

TEST(PlayScript, TheFirstWaitFramesOrUntilStartsTheGameEvenWithoutAFrame) {
  // None of these needs a frame. "until not scene 1" would already hold with no scene loaded, and
  // must load scene 0 all the same.
  for (std::string start : {"frames 0", "wait 0", "until scene 0", "until not scene 1 timeout 0"}) {
    // The tap works only if scene 0 is there, and it must act at once, as the panel is expected
    // active on the very next line.
    Outcome run = PlayText("set Cash 1\n" + start + "\ntap Toggle\nexpect active InfoPanel\n");
    EXPECT_EQ(run.status, 0) << start << "\n" << run.err;
    std::vector<std::string> events = Events(run);
    // The load has to be the event right after the echoed command, so that it is this command that
    // started the game and not the tap below.
    EXPECT_EQ(IndexOf(events, "scene 0 \"start\" loaded"), IndexOf(events, "> " + start) + 1) << start;
    EXPECT_EQ(run.lines.back(), "[frame 0 t=0.000] end") << start;
  }
}

// A line that names what cannot be judged: an ambiguous name, a field of a
// class whose scripts disagree, a component's state on an object. The script
// cannot go on: status 2 at that line.
struct BadLineAtRun {
  std::string line;
  // The whole message after the position, not just a part of it.
  std::string reason;
};

// These lines read well, but only the loaded scene shows that they have no answer, so they give
// status 2 and not the 1 of a false condition. In the last row "scene 0" is true, yet it does not
// rescue the "or": the ambiguous name on its left is still an error.
TEST(PlayScript, AnAmbiguousNameOrAConditionThatCannotBeJudgedIsAnErrorOfTheScript) {
  const std::vector<BadLineAtRun> cases = {
      {"expect text Title \"Info\"", "text Title \"Info\": 2 objects are named \"Title\"; use a path"},
      {"expect value SceneLink.scene == \"next\"",
       "value SceneLink.scene == \"next\": 2 live SceneLink scripts hold different values in scene; name one: "
       "OBJECT.SceneLink.scene"},
      {"expect enabled Windmill",
       "enabled Windmill: Windmill is an object; enabled needs a component (OBJECT.Component or Class.field)"},
      {"expect value Links.SceneLink.scene > 3",
       "value Links.SceneLink.scene > 3: Links.SceneLink.scene holds a text; compare it with a quoted one"},
      {"expect active Title or scene 0", "active Title or scene 0: 2 objects are named \"Title\"; use a path"},
  };
  for (const BadLineAtRun& c : cases) {
    ScratchDir dir;
    fs::path script = dir.File("p.play", "frames 1\n" + c.line + "\n");
    Outcome run = Play(script, dir.path() / "data");
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, script.string() + ":2: " + c.reason + "\n") << c.line;
  }
}

// --- lines that cannot be read: status 2 before anything runs -----------------------------

struct BadLine {
  std::string line;
  // A part of the message; rows with a usage text pin that as well.
  std::string reason;
};

TEST(PlayScript, ALineThatCannotBeReadStopsTheScriptBeforeItRuns) {
  // Several rows sit just past a limit: 2147483648 is one above the largest 32-bit value, and a
  // key of 257 bytes is one over 256. "1e999" is too large for a double, and "1e9" seconds is far
  // more than the 86400 of a day. Names of classes, fields, methods and session flags are checked
  // here too, before any scene is loaded, whereas names of objects are left to the run.
  const std::vector<BadLine> cases = {
      {"jump 3", "unknown command \"jump\""},
      {"\"wait\" 1", "unknown command \"wait\""},
      {"wait", "wait: wrong number of arguments (usage: wait S)"},
      {"wait 1 2", "wait: wrong number of arguments (usage: wait S)"},
      {"wait soon", "wait: expected seconds (0 or more), got \"soon\""},
      {"wait -1", "wait: expected seconds (0 or more), got \"-1\""},
      {"wait 1e9", "wait: 1e9 s is longer than a day"},
      {"frames 2.5", "frames: expected a number of frames (0 or more), got \"2.5\""},
      {"until", "until: wrong number of arguments"},
      {"until scene one", "until: expected a build index, got \"one\""},
      {"until scene 1 timeout never", "until: timeout expected seconds (0 or more), got \"never\""},
      {"until scene 1 2", "until: scene takes 1 argument (usage: scene N)"},
      {"expect", "expect: wrong number of arguments (usage: expect COND)"},
      {"expect flying", "expect: unknown condition \"flying\""},
      {"expect not", "expect: expected a condition"},
      {"expect key Cash = 3", "expect: expected one of == != < <= > >=, got \"=\""},
      {"expect key Cash == many", "expect: expected a whole number, got \"many\""},
      {"expect flag Nobody.nothing == 1", "expect: there is no session flag \"Nobody.nothing\""},
      {"expect flag ArcadeMode.dropBool == maybe", "expect: expected a whole number, true or false, got \"maybe\""},
      {"expect timescale > fast", "expect: expected a number, got \"fast\""},
      {"expect text Title", "expect: text takes 2 arguments (usage: text NAME \"TEXT\")"},
      {"expect text Title \"unterminated", "unterminated string"},
      {"expect text Title \"bad \\n escape\"", "unknown escape in a string"},
      {"expect text Title \"a\"b", "expected a space after the closing quote"},
      {"expect text Ti\"tle\" \"a\"", "a quote inside a word"},
      {"expect active ObjectToggle.target", "expect: ObjectToggle has no field \"target\" (its fields: targets)"},
      {"expect active ObjectToggle.targets[x]", "expect: expected Class.field[i] with an index of 0 or more"},
      {"expect active ObjectToggle.targets[-1]", "expect: expected Class.field[i] with an index of 0 or more"},
      {"set Cash", "set: wrong number of arguments (usage: set KEY VALUE)"},
      {"set Cash lots", "set: expected a 32-bit whole number, got \"lots\""},
      {"set Cash 2147483648", "set: expected a 32-bit whole number, got \"2147483648\""},
      {"set " + std::string(257, 'k') + " 1", "set: a key is at most 256 bytes, got \"" + std::string(100, 'k')},
      {"network maybe", "network: expected on or off, got \"maybe\""},
      {"background now", "background: wrong number of arguments (usage: background)"},
      {"tap", "tap: wrong number of arguments (usage: tap METHOD [ARG])"},
      {"tap NoSuchMethod", "tap: no component class has a method \"NoSuchMethod\""},
      {"tap SceneLink.Toggle", "tap: no component class has a method \"SceneLink.Toggle\""},
      {"press clutch", "press: expected gas, brake, left or right, got \"clutch\""},
      {"release", "release: wrong number of arguments (usage: release gas|brake|left|right)"},
      {"hold gas 0", "hold: expected seconds above 0, got \"0\""},
      {"gear neutral", "gear: expected forward or reverse, got \"neutral\""},
      {"autopilot timeout never", "autopilot: timeout expected seconds above 0, got \"never\""},
      {"ad dance", "ad: expected close, watch or skip, got \"dance\""},
      {"expect ad loud", "expect: expected showing or none, got \"loud\""},
      {"until not ad", "until: ad takes 1 to 3 arguments (usage: ad showing [A|B [PLACEMENT]] | ad none)"},
      {"expect ad showing C", "expect: expected A or B, got \"C\""},
      {"expect ad none B", "expect: ad none takes nothing more"},
      {"expect value Links.SceneLink.nothing == 1", "expect: SceneLink has no field \"nothing\" (its fields: scene)"},
      {"expect value Links == 1", "expect: expected NAME.field, got \"Links\""},
      {"expect value Windmill.x == 1", "expect: expected OBJECT.Component.field or Class.field, got \"Windmill.x\""},
      {"expect value Links.SceneLink.scene < \"a\"", "expect: a text is compared with == or != only"},
      {"expect value Links.SceneLink.scene == maybe", "expect: expected a number, true, false or a quoted text"},
      {"expect enabled \"\"", "expect: expected an object name, got an empty string"},
      {"expect position Windmill at 1 2 3", "expect: expected near, got \"at\""},
      {"expect position Windmill near 1 2", "expect: position takes 5 to 7 arguments"},
      {"expect position Windmill near 1 2 nan", "expect: expected a coordinate from -1e6 to 1e6, got \"nan\""},
      {"expect position Windmill near 1 2 1e9", "expect: expected a coordinate from -1e6 to 1e6, got \"1e9\""},
      {"expect position Windmill near 1 2 3 within -1", "expect: expected metres from 0 to 1e6, got \"-1\""},
      {"expect position Windmill near 1 2 3 by 1", "expect: expected within, got \"by\""},
      {"expect position Windmill near 1 2 3 within", "expect: expected near X Y Z [within D]"},
      {"expect rotation Windmill near 1 2 3 within inf", "expect: expected degrees from 0 to 1e6, got \"inf\""},
      {"expect playing", "expect: playing takes 1 argument (usage: playing NAME)"},
      {"expect pitch Horn > loud", "expect: expected a number from -1e6 to 1e6, got \"loud\""},
      {"expect volume == 1e999", "expect: expected a number from -1e6 to 1e6, got \"1e999\""},
      {"expect count tweet \"x\" == 1", "expect: expected log or toast, got \"tweet\""},
      {"expect count log \"x\" == many", "expect: expected a whole number, got \"many\""},
      {"expect toast medium \"x\"", "expect: expected long or short, got \"medium\""},
      {"expect opened", "expect: opened takes 1 argument (usage: opened \"URL\")"},
      {"expect scene 1 or", "expect: expected a condition"},
      {"expect or scene 1", "expect: expected a condition"},
      {"expect scene 1 or flying", "expect: unknown condition \"flying\""},
      {"until scene 1 or scene 2 timeout soon", "until: timeout expected seconds (0 or more), got \"soon\""},
  };
  for (const BadLine& c : cases) {
    ScratchDir dir;
    // The comment line counts, so the bad line is number 3. The valid lines around it show that
    // one unreadable line holds back the whole script.
    fs::path script = dir.File("bad.play", "# a valid start\nset Cash 1\n" + c.line + "\nwait 1\n");
    Outcome run = Play(script, dir.path() / "data");
    EXPECT_EQ(run.status, 2) << c.line;
    // The same rebuilding as for failed expects, here with the fixed position ":3: " of four
    // characters.
    EXPECT_EQ(run.err, script.string() + ":3: " + run.err.substr(run.err.find(":3: ") + 4)) << c.line;
    EXPECT_THAT(run.err, StartsWith(script.string() + ":3: ")) << c.line;
    EXPECT_THAT(run.err, HasSubstr(c.reason)) << c.line;
    EXPECT_EQ(run.out, "") << "ran before the whole script was read: " << c.line;
  }
}

}  // namespace
