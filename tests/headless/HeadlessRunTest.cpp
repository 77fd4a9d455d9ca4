// The headless runtime in process, on the probe scenes (probe_scenes/) whose
// test script reaches the services a play script observes: what the game sees
// at start-up, toasts, pages, traces, store writes, the time scale, component
// flags, device time in the background, seeds, the registries through which
// other parts add commands and conditions, and the sandbox ads' options.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Truckgame.h"
#include "headless/HeadlessRuntime.h"
#include "platform/engine/World.h"
#include "script/Readers.h"
#include "script/Registry.h"

using namespace headless_tests;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

struct InProcess {
  int status;
  std::string out;
  std::string err;
  // Runs parallel to lines: events[i] is lines[i] without its stamp. StampOf relies on this.
  std::vector<std::string> events;  // transcript lines without their stamps
  std::vector<std::string> lines;
};

InProcess RunScript(const std::string& script, app::Options options = {}) {
  ScratchDir dir;
  options.headless = true;
  // A scene folder equal to the default counts as not chosen, so a test that wants other scenes
  // has to pass a different folder.
  if (options.sceneDir == app::Options{}.sceneDir) options.sceneDir = kTestDir / "probe_scenes";
  // The file name shows up in the error messages that tests compare, as in "probe.play:2: ...".
  options.script = dir.File("probe.play", script);
  // Unless the caller names a data folder, each run gets its own, so no stored value carries over
  // from one run to the next.
  if (!options.dataDir) options.dataDir = dir.path() / "data";
  std::ostringstream out, err;
  int status = headless::RunHeadless(options, out, err);
  // Built because Events takes an Outcome; it also holds the split lines for the result.
  Outcome outcome{status, out.str(), err.str(), SplitLines(out.str())};
  return {status, out.str(), err.str(), Events(outcome), outcome.lines};
}

// --- start-up ------------------------------------------------------------------------

TEST(HeadlessRun, TheGameStartsWithWhatTheScriptSetBeforeItsFirstFrame) {
  // The lines before "frames 1" take effect before the probe awakes, which is why its start-up
  // line already shows the cash and the missing network.
  InProcess run = RunScript("set Cash 250\nnetwork off\nframes 1\n"
                            "expect log \"awake: Cash 250, offline, platform Android\"\n"
                            "network on\nframes 1\nexpect log \"network came back\"\n");
  EXPECT_EQ(run.status, 0) << run.err;

  app::Options offline;
  offline.offline = true;
  EXPECT_EQ(RunScript("frames 1\nexpect log \"awake: Cash 0, offline, platform Android\"\n", offline).status, 0);
  // The script's "network on" comes after the option has been applied and before the first frame,
  // so it wins over the offline option.
  EXPECT_EQ(RunScript("network on\nframes 1\nexpect log \"awake: Cash 0, online, platform Android\"\n", offline).status,
            0);
}

// --- what scripts observe ----------------------------------------------------------------

TEST(HeadlessRun, ToastsPagesTracesAndStoreWritesReachTheTranscript) {
  InProcess run = RunScript(
      "frames 1\n"
      "tap ShowToast \"Coins added\"\nexpect toast \"Coins added\"\n"
      "tap OpenPage https://example.com/truck\n"
      "tap OpenPage file:///etc/passwd\n"
      "tap TraceAd \"request banner A\"\n"
      "tap Save\nexpect key Saved == 7\n"
      "expect toast short \"Coins added\"\nexpect not toast long \"Coins added\"\n"
      "tap ShowLongToast \"Progress saved\"\nexpect toast long \"Progress saved\"\n"
      "expect not toast short \"Progress saved\"\nexpect count toast \"Coins added\" == 1\n"
      "expect opened \"https://example.com/truck\"\nexpect not opened \"file:///etc/passwd\"\n");
  // Stops here on a failed script, because the transcript checks below would only repeat the same
  // failure.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.events, Contains("toast short \"Coins added\""));
  EXPECT_THAT(run.events, Contains("toast long \"Progress saved\""));
  EXPECT_THAT(run.events, Contains("open https://example.com/truck"));
  // The refused page does not fail the tap: the script runs on to its end with status 0.
  EXPECT_THAT(run.out, Not(HasSubstr("open file:")));  // only web pages are opened
  EXPECT_THAT(run.events, Contains("ad request banner A"));
  EXPECT_THAT(run.events, Contains("store Saved = 7"));
}

// A long session keeps the recent lines and toasts and how often each was
// written or shown; the transcript still has every one.
TEST(HeadlessRun, CountsOfLinesAndToastsHoldBeyondWhatTheLogKeeps) {
  // The log may hold up to twice kRecentLines, so three times as many lines are needed to be sure
  // that early ones have dropped out.
  const int times = int(engine::DebugLog::kRecentLines) * 3;
  std::string script = "frames 1\n";
  for (int i = 0; i < times; ++i) script += "tap ShowToast \"Coins added\"\ntap Say \"hello\"\n";
  // The last expectation asks for the start-up line, which is older than all the lines tapped here
  // and has left the recent ones by now. It holds only if the log remembers more than the lines it
  // keeps.
  script += "expect count toast \"Coins added\" == " + std::to_string(times) + "\n" +
            "expect count log \"hello\" == " + std::to_string(times) + "\nexpect count log \"hello\" > 10\n" +
            "expect log \"awake: Cash 0, online, platform Android\"\n";
  InProcess run = RunScript(script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "toast short \"Coins added\""), times);
  EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "log hello"), times);
}

TEST(HeadlessRun, TimeScaleIsComparedAsTheEngineKeepsIt) {
  // SlowDown takes a float, and 0.01 as a float is not the same number as 0.01 as a double. The
  // equality holds only if the script's number is narrowed to a float before the comparison.
  InProcess run = RunScript("frames 1\ntap SlowDown\nexpect timescale == 0.01\nexpect timescale < 0.5\n"
                            "expect not timescale >= 1\nexpect timescale != 1\n"
                            // Beyond a float's range: the infinity of its sign, not an undefined narrowing.
                            "expect timescale < 1e300\nexpect timescale > -1e300\nexpect not timescale >= 1e300\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(HeadlessRun, ClassFieldNamesWhatTheLiveScriptHolds) {
  // items[2] is an empty reference. It counts neither as active nor as inactive, so both negated
  // expectations pass.
  InProcess run = RunScript(
      "frames 1\n"
      "expect active HeadlessProbe.music\n"      // a component: its enabled flag
      "tap Mute\n"
      "expect inactive HeadlessProbe.music\n"
      "expect active Music\n"                    // the object itself stays active
      "expect active HeadlessProbe.items[0]\n"
      "expect inactive HeadlessProbe.items[1]\n"
      "expect not active HeadlessProbe.items[2]\n"
      "expect not inactive HeadlessProbe.items[2]\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

struct NameCase {
  std::string script;
  // 1 when an expectation is not met, 2 when the script itself is wrong.
  int status;
  std::string reason;
};

TEST(HeadlessRun, ClassFieldsThatHoldNoTargetFailOrAreScriptErrors) {
  // items has three entries, the last one empty. Index 2 is therefore a valid name without a
  // target (status 1), while index 3 is out of range (status 2). After "tap Load" two probes are
  // live: music differs between them and is an error, while items[0] still gets an ordinary
  // answer.
  const std::vector<NameCase> cases = {
      {"expect active HeadlessProbe.music\n", 1, "(there is no live HeadlessProbe)"},
      {"frames 1\nexpect active HeadlessProbe.items[2]\n", 1, "(HeadlessProbe.items[2] is not set)"},
      {"frames 1\nexpect active HeadlessProbe.items[3]\n", 2, "HeadlessProbe.items has 3 entries"},
      {"frames 1\nexpect active HeadlessProbe.number\n", 2, "HeadlessProbe.number holds a number, not an object"},
      {"frames 1\nexpect active HeadlessProbe.items\n", 2, "holds a list, not an object; use HeadlessProbe.items[i]"},
      {"frames 1\nexpect active HeadlessProbe.music[0]\n", 2, "HeadlessProbe.music holds nothing, not a list"},
      {"frames 1\ntap Load\nuntil scene 1\nexpect active HeadlessProbe.music\n", 2,
       "2 live HeadlessProbe scripts hold different things in music; name an object instead"},
      {"frames 1\ntap Load\nuntil scene 1\nexpect inactive HeadlessProbe.items[0]\n", 1,
       "(HeadlessProbe.items[0] is active)"},
  };
  for (const NameCase& c : cases) {
    InProcess run = RunScript(c.script);
    EXPECT_EQ(run.status, c.status) << c.script << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.reason)) << c.script;
  }
}

// --- device time ---------------------------------------------------------------------------

long long ClockReading(const std::vector<std::string>& events, size_t nth) {
  size_t seen = 0;
  // nth counts from 0. The counter moves only on clock lines, because && skips the increment for
  // the others. "log clock " is 10 characters long, so the number starts at position 10.
  for (const std::string& e : events)
    if (e.starts_with("log clock ") && seen++ == nth) return std::stoll(e.substr(10));
  // The failure is recorded here because the 0 returned next could pass for a real reading.
  ADD_FAILURE() << "no clock reading " << nth;
  return 0;
}

TEST(HeadlessRun, InTheBackgroundTheDeviceClockGoesOnButTheGameGetsNoFrames) {
  InProcess run = RunScript("frames 1\ntap ClockReport\nbackground\nwait 2\nframes 30\nforeground\nframes 1\n"
                            "tap ClockReport\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.events, Contains("log paused at frame 1"));
  EXPECT_THAT(run.events, Contains("log resumed at frame 1"));
  // 1/60 s per frame or background tick: 120 + 30 + 1 of them between the readings.
  long long elapsed = ClockReading(run.events, 1) - ClockReading(run.events, 0);
  // 151 ticks of 1/60 s are 2516.67 ms. The readings are whole milliseconds, so their difference
  // can come out as 2516 or 2517.
  EXPECT_GE(elapsed, 2516);
  EXPECT_LE(elapsed, 2517);
  // The game got only the frame before the background and the one after it, hence frame 2, while
  // the stamp's time counts all 152 ticks: 152 / 60 = 2.533 s.
  EXPECT_EQ(run.lines.back(), "[frame 2 t=2.533] end");
}

std::string Rolls(uint64_t seed) {
  app::Options options;
  options.seed = seed;
  InProcess run = RunScript("frames 1\ntap Roll\n", options);
  // Returns the whole log line, so two runs are equal only if everything rolled in it is equal.
  for (const std::string& e : run.events)
    if (e.starts_with("log rolled")) return e;
  // Without this failure, two runs that logged nothing would both give "" and compare as equal.
  ADD_FAILURE() << run.out;
  return "";
}

TEST(HeadlessRun, TheSeedDecidesTheRandomIntegers) {
  EXPECT_EQ(Rolls(5), Rolls(5));
  EXPECT_NE(Rolls(5), Rolls(6));
}

// --- hooks of other parts ---------------------------------------------------------------------

// A command as the vehicle part adds `hold`: it reads its argument once and
// steps frames through the run.
const bool kHonk = script::RegisterCommand(
    {"testhonk", "testhonk loud|soft", 1, 1, [](const script::Tokens& args) -> engine::Expected<script::Action> {
       // Gives the index of the matching word in the list, so 0 stands for "loud". This runs while
       // the script is being read, so a wrong word is reported before any frame is played.
       auto loud = script::ReadChoice(args[0], {"loud", "soft"});
       if (!loud) return engine::Unexpected(loud.error());
       // The action runs later than the parser, so it captures the finished bool by value and does
       // not refer to args.
       return script::Action([loud = *loud == 0](script::ScriptRun& run) -> script::Outcome {
         run.Print(std::string("honk ") + (loud ? "loud" : "soft"));
         // Three frames take a run from frame 1 to frame 4, which the registry test checks with
         // testframe 4 and not testframe 5.
         for (int i = 0; i < 3; ++i) run.StepFrame();
         // A failed check ends the run with status 1, unlike an error from the parser, which gives
         // status 2.
         if (!loud) return script::Check::Failed("too soft");
         return script::Check::Passed();
       });
     }});

// Holds from frame N on.
const bool kHorn = script::RegisterCondition(
    {"testframe", "testframe N", 1, 1, [](const script::Tokens& args) -> engine::Expected<script::Condition::Test> {
       // The phrase becomes part of the message for a bad argument: "expected a frame number, got
       // "soon"".
       auto frame = script::ReadWholeNumber(args[0], "a frame number");
       if (!frame) return engine::Unexpected(frame.error());
       return script::Condition::Test([frame = *frame](script::ScriptRun& run) -> script::Verdict {
         // Compares with >= so that the condition stays true once reached; "until" and a later
         // "expect" can then both use it.
         return script::Judge(run.world().time().frameCount() >= frame, "frame " + std::to_string(frame));
       });
     }});

// A command that fails in a way its author did not foresee.
const bool kThrow = script::RegisterCommand({"testthrow", "testthrow", 0, 0, [](const script::Tokens&) {
                                               // Parsing succeeds and the exception comes only when
                                               // the action runs, so the test covers throwing
                                               // during play rather than while reading.
                                               return engine::Expected<script::Action>(
                                                   script::Action([](script::ScriptRun&) -> script::Outcome {
                                                     throw std::runtime_error("boom");
                                                   }));
                                             }});

TEST(HeadlessRun, CommandsAndConditionsOfOtherPartsComeThroughTheRegistry) {
  ASSERT_TRUE(kHonk && kHorn);
  // The honk leaves the run at frame 4, so "until" needs 26 more frames, well within its timeout
  // of 1 s (60 frames). It stops at frame 30, which is t = 0.500.
  InProcess run = RunScript("frames 1\ntesthonk loud\nexpect testframe 4\nexpect not testframe 5\n"
                            "until testframe 30 timeout 1\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.lines, Contains("[frame 1 t=0.017] honk loud"));
  EXPECT_THAT(run.lines, Contains("[frame 30 t=0.500] end"));

  InProcess failed = RunScript("testhonk soft\nset Cash 1\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.err, testing::EndsWith("probe.play:1: too soft\n"));

  InProcess misused = RunScript("frames 1\ntesthonk\n");
  EXPECT_EQ(misused.status, 2);
  EXPECT_THAT(misused.err,
              testing::EndsWith("probe.play:2: testhonk: wrong number of arguments (usage: testhonk loud|soft)\n"));
  // Nothing was played, not even the valid "frames 1" before the bad line: the whole script is
  // checked first.
  EXPECT_EQ(misused.out, "");
  InProcess misread = RunScript("frames 1\ntesthonk quiet\n");
  EXPECT_EQ(misread.status, 2);
  EXPECT_THAT(misread.err, testing::EndsWith("probe.play:2: testhonk: expected loud or soft, got \"quiet\"\n"));

  ASSERT_TRUE(kThrow);
  InProcess thrown = RunScript("frames 1\ntestthrow\nset Cash 1\n");
  // The exception does not leave RunHeadless. It ends the run as a script error, with the file and
  // line of the command that threw.
  EXPECT_EQ(thrown.status, 2);
  EXPECT_THAT(thrown.err, testing::EndsWith("probe.play:2: testthrow: boom\n"));

  // Errors in a condition name the command around it as well, here "expect:", after the file and
  // line.
  InProcess badCondition = RunScript("expect testframe\n");
  EXPECT_EQ(badCondition.status, 2);
  EXPECT_THAT(badCondition.err, HasSubstr("probe.play:1: expect: testframe takes 1 argument (usage: testframe N)"));
  InProcess misreadCondition = RunScript("expect testframe soon\n");
  EXPECT_EQ(misreadCondition.status, 2);
  EXPECT_THAT(misreadCondition.err, HasSubstr("probe.play:1: expect: expected a frame number, got \"soon\""));
}

// A second entry of a word already taken is refused: at start, where static
// initialisers register, that stops the program; here, registered while the
// test runs, the refusal can be read. The first entry stays, the game's own
// words as much as another part's.
TEST(HeadlessRun, ASecondEntryOfATakenWordIsRefusedAndTheFirstStays) {
  // Both parsers refuse whatever they are given, so if a second entry did replace the first, the
  // run at the end of this test would fail.
  auto parseCommand = [](const script::Tokens&) -> engine::Expected<script::Action> {
    return engine::Unexpected("the second entry ran");
  };
  auto parseCondition = [](const script::Tokens&) -> engine::Expected<script::Condition::Test> {
    return engine::Unexpected("the second entry ran");
  };
  struct Case {
    std::string word;
    bool command;
    std::string message;
  };
  const Case cases[] = {
      {"testhonk", true, "the play-script command \"testhonk\" is registered twice"},
      {"wait", true, "the play-script command \"wait\" is registered twice"},
      {"testframe", false, "the play-script condition \"testframe\" is registered twice"},
      {"scene", false, "the play-script condition \"scene\" is registered twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // The two lookups return pointers to different types, and the conditional operator needs a
    // common one. Only the null check uses it.
    const void* first = c.command ? static_cast<const void*>(script::FindCommand(c.word))
                                  : static_cast<const void*>(script::FindCondition(c.word));
    ASSERT_NE(first, nullptr);
    // Copied before the attempt, to be compared afterwards. The second entry's usage is the bare
    // word, so a replaced "testhonk loud|soft" would show up as "testhonk".
    std::string usage = c.command ? script::FindCommand(c.word)->usage : script::FindCondition(c.word)->usage;
    try {
      if (c.command)
        script::RegisterCommand({c.word, c.word, 0, 0, parseCommand});
      else
        script::RegisterCondition({c.word, c.word, 0, 0, parseCondition});
      ADD_FAILURE() << "registered twice without a word";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(c.command ? script::FindCommand(c.word)->usage : script::FindCondition(c.word)->usage, usage);
  }
  ASSERT_TRUE(kHonk && kHorn);
  // Starts at frame 0, so the three frames of the honk alone make testframe 3 true.
  InProcess run = RunScript("testhonk loud\nexpect testframe 3\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

// The sandbox ad networks are set up from the run's options: which network
// fills (--fill-a, --fill-b) and how long an answer takes (--ad-latency, in
// device time, which goes on while the game is in the background: the answers
// to the menu's first loads come in the first frame back).
struct Stamp {
  // -1 means that the event was not found. Real frames start at 0, so callers test for frame >= 0.
  int frame = -1;
  double seconds = -1;
};
Stamp StampOf(const InProcess& run, const std::string& event) {
  for (size_t i = 0; i < run.lines.size(); ++i)
    if (run.events[i] == event) {
      Stamp stamp;
      // Both numbers must be read; a matching line without a full stamp is passed over and the
      // search goes on.
      if (std::sscanf(run.lines[i].c_str(), "[frame %d t=%lf]", &stamp.frame, &stamp.seconds) == 2) return stamp;
    }
  return {};
}

TEST(HeadlessRun, TheSandboxAdsFillAndAnswerAsTheOptionsSayInDeviceTimeAlsoInTheBackground) {
  struct Case {
    double fillA, fillB, latency;
    const char* answerA;  // to the menu's first load of a rewarded video
    const char* answerB;
  };
  // In each case one network fills and the other does not, with a different latency, so mixed-up
  // options would give the wrong answers.
  for (const Case& c : {Case{0, 1, 3, "ad A rewarded failed to load: No fill", "ad B Rewarded_Android ready"},
                        Case{1, 0, 1, "ad A rewarded loaded", "ad B No fill for placement Rewarded_Android"}}) {
    SCOPED_TRACE(c.answerA);
    app::Options options;
    // Differs from the default folder, so RunScript leaves it alone and does not use the probe
    // scenes.
    options.sceneDir = std::filesystem::path(TRUCK_TEST_DIR) / "ads/play_scenes";
    options.fillA = c.fillA;
    options.fillB = c.fillB;
    options.adLatency = c.latency;
    // The 3 s in the background cover the longer latency. B's load is answered one more latency
    // after B is initialised, in the first frame back, so the last wait must exceed 3 s; 3.5 s
    // leaves half a second to spare.
    InProcess run = RunScript("frames 1\nbackground\nwait 3\nforeground\nwait 3.5\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    Stamp back = StampOf(run, "application in the foreground");
    Stamp answerA = StampOf(run, c.answerA), initialisedB = StampOf(run, "ad B initialised");
    Stamp answerB = StampOf(run, c.answerB);
    ASSERT_GE(answerA.frame, 0) << run.out;
    ASSERT_GE(initialisedB.frame, 0) << run.out;
    ASSERT_GE(answerB.frame, 0) << run.out;
    // The foreground line carries the number of the last frame before the pause, since the
    // background adds none; the next frame is the first one back.
    EXPECT_EQ(answerA.frame, back.frame + 1) << "answered while in the background, heard in the first frame back";
    EXPECT_EQ(initialisedB.frame, back.frame + 1);
    // Stamps are rounded to milliseconds. The tight tolerance works because the latencies are
    // whole seconds, which leave the same decimals in both stamps.
    EXPECT_NEAR(answerB.seconds - initialisedB.seconds, c.latency, 1e-9) << run.out;
  }
}

}  // namespace
