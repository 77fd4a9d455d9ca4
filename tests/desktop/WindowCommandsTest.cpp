// The window's play-script commands as scripts write them: every number
// finite and in range, read before anything runs, so that no position, size
// or length reaches a conversion to whole pixels or frames that it overflows.

#ifdef TRUCK_HAS_DESKTOP

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/Truckgame.h"
#include "support/WorldRun.h"

namespace {

using testing::HasSubstr;
using testing_support::WorldRun;

// A script line with the error expected from reading it. The reason need only be part of the
// message, so some rows give just its start.
struct Line {
  std::string line;
  std::string reason;  // empty: the line reads
};

TEST(WindowCommands, NumbersBeyondTheirRangesAreRefusedWhenTheScriptIsRead) {
  // The rows sit on both sides of each limit. A touch of 0 seconds reads but -1 doesn't, and 1e12
  // is finite yet far beyond the 86400 seconds of a day. A window 100 wide is under the minimum of
  // 160, and 1000.5 isn't a whole number. Hexadecimal such as 0x10 is refused too.
  const std::vector<Line> lines = {
      {"touch 10 10", ""},
      {"touch 10.5 700.25 0.5", ""},
      {"touch 10 10 0", ""},
      {"touch 10 10 inf", "touch: expected seconds (0 or more), got \"inf\""},
      {"touch 10 10 nan", "touch: expected seconds (0 or more), got \"nan\""},
      {"touch 10 10 1e12", "touch: 1e12 s is longer than a day"},
      {"touch 10 10 -1", "touch: expected seconds (0 or more), got \"-1\""},
      {"touch inf 10", "touch: expected a window position from 0 to 16384, got \"inf\""},
      {"touch 10 nan", "touch: expected a window position from 0 to 16384, got \"nan\""},
      {"touch 1e12 10", "touch: expected a window position from 0 to 16384, got \"1e12\""},
      {"touch -3 10", "touch: expected a window position from 0 to 16384, got \"-3\""},
      {"touch 0x10 10", "touch: expected a window position"},
      {"touch 10", "touch: wrong number of arguments (usage: touch X Y [SECONDS])"},
      {"window 1000 700", ""},
      {"window 1e12 700", "window: expected a whole number of pixels from 160 to 16384, got \"1e12\""},
      {"window 1000 inf", "window: expected a whole number of pixels from 160 to 16384, got \"inf\""},
      {"window 100 700", "window: expected a whole number of pixels from 160 to 16384, got \"100\""},
      {"window 1000.5 700", "window: expected a whole number of pixels"},
      {"key Escape", ""},
      {"key Up 2", ""},
      {"key Up inf", "key: expected seconds (0 or more), got \"inf\""},
      {"key Up 1e12", "key: 1e12 s is longer than a day"},
      {"key NoSuchKey", "key: \"NoSuchKey\" is not a key"},
      {"screenshot shot.png", ""},
      {"screenshot", "screenshot: wrong number of arguments (usage: screenshot FILE)"},
  };
  for (const Line& l : lines) {
    // Reads the line without a world, so a refusal here can't depend on the state of a game.
    auto action = WorldRun::Read(l.line);
    if (l.reason.empty()) {
      EXPECT_TRUE(action) << l.line << ": " << action.error();
    } else {
      // Stops the test if the line was accepted, because the next check needs an error to look at.
      ASSERT_FALSE(action) << l.line;
      EXPECT_THAT(action.error(), HasSubstr(l.reason)) << l.line;
    }
  }
}

TEST(WindowCommands, AScriptWithATouchHeldForeverStopsWithStatusTwoBeforeItRuns) {
  for (const char* hold : {"inf", "nan", "1e12"}) {
    // A fresh directory for each value holds both the script and the game's data, so no run sees
    // what another left behind.
    testsupport::ScratchDir dir;
    auto script = dir.File("touch.play", std::string("frames 1\ntouch 10 10 ") + hold + "\n");
    auto run = testsupport::RunTruckgame({"--headless", "--scenes", headless_tests::kScenes, "--data-dir",
                                             (dir.path() / "data").string(), "--script", script.string()});
    EXPECT_EQ(run.status, 2) << hold;
    EXPECT_THAT(run.err, HasSubstr(script.string() + ":2: touch: ")) << hold;
    EXPECT_EQ(run.out, "") << "ran before the whole script was read: " << hold;
  }
}

// Hello sits at the centre of the canvas, and its click calls Hide on its own ObjectToggle, so a
// tap that lands switches Hello off.
TEST(WindowCommands, InAHeadlessRunATouchTapsTheCanvasAndTheOthersNeedTheWindow) {
  testing_support::TestWorld t;
  t.Load(R"({ "name": "tap", "objects": [
    { "name": "Canvas", "children": [
      { "name": "Hello", "rect": { "anchor": "center", "size": [200, 100] },
        "components": [ { "type": "Button", "onClick": { "target": "Hello", "method": "Hide" } },
                        { "type": "ObjectToggle", "targets": ["Hello"] } ] } ] } ] })");
  WorldRun run(t);
  script::Outcome touched = run.Command("touch 640 360 0.25");
  // The result has to be a success before its held field can be read through the arrow.
  ASSERT_TRUE(touched) << touched.error();
  EXPECT_TRUE(touched->held);
  // A hold of 0.25 seconds at 60 frames a second is 15 frames.
  EXPECT_EQ(run.frames, 15);
  EXPECT_FALSE(t.Object("Canvas/Hello").activeSelf()) << "the tap reached the button under it";
  // These lines are well formed, so the refusal comes from carrying them out without a window, not
  // from reading them.
  for (const char* line : {"key Escape", "window 800 600", "screenshot shot.png"}) {
    script::Outcome outcome = run.Command(line);
    ASSERT_FALSE(outcome) << line;
    EXPECT_THAT(outcome.error(), HasSubstr("needs the desktop runtime")) << line;
  }
}

}  // namespace

#endif
