// Play scripts that no one means to write but someone will: numbers beyond
// every range, names cut short, empty words, a condition negated a hundred
// thousand times. Each line that cannot be read stops the run before it starts,
// with "FILE:LINE: reason" and status 2; none crashes the game. The kinds of
// bad line that tests/headless covers are not repeated here.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "CrashSupport.h"

namespace {

using crash_tests::Played;
using crash_tests::PlayInProcess;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

struct BadLine {
  std::string line;
  std::string reason;  // what follows "FILE:2: "
};

TEST(HostileScript, ALineThatCannotBeReadIsNamedWithItsNumberBeforeAnythingRuns) {
  const std::string huge = "99999999999999999999";
  const std::vector<BadLine> cases = {
      {"wait nan", "wait: expected seconds (0 or more), got \"nan\""},
      {"wait inf", "wait: expected seconds (0 or more), got \"inf\""},
      {"wait 1e-400", "wait: expected seconds (0 or more), got \"1e-400\""},
      {"wait 0x10", "wait: expected seconds (0 or more), got \"0x10\""},
      {"wait +1", "wait: expected seconds (0 or more), got \"+1\""},
      {"wait \"1\"x", "expected a space after the closing quote"},
      {"frames " + huge, "frames: expected a number of frames (0 or more), got \"" + huge + "\""},
      {"frames 5184001", "frames: 5184001 frames are more than a day"},
      {"set Cash -2147483649", "set: expected a 32-bit whole number, got \"-2147483649\""},
      {"set Cash 1.0", "set: expected a 32-bit whole number, got \"1.0\""},
      {"set \"\" 5", "set: expected a key, got an empty string"},
      {"until timeout 5", "until: expected a condition"},
      {"until scene 1 timeout", "until: scene takes 1 argument (usage: scene N)"},
      {"until scene 1 timeout 86401", "until: timeout 86401 s is longer than a day"},
      {"expect key Cash == " + huge, "expect: expected a whole number, got \"" + huge + "\""},
      {"expect key Cash \"==\" 1", "expect: expected one of == != < <= > >=, got \"==\""},
      {"expect scene " + huge, "expect: expected a build index, got \"" + huge + "\""},
      {"expect active \"\"", "expect: expected an object name, got an empty string"},
      {"expect active ObjectToggle.targets[",
       "expect: expected Class.field[i] with an index of 0 or more, got \"ObjectToggle.targets[\""},
      {"expect active ObjectToggle.targets[" + huge + "]",
       "expect: expected Class.field[i] with an index of 0 or more, got \"ObjectToggle.targets[" + huge + "]\""},
      {"expect active ObjectToggle.", "expect: ObjectToggle has no field \"\" (its fields: targets)"},
      {"expect timescale < 1e999", "expect: expected a number, got \"1e999\""},
      {"expect flag ArcadeMode.dropBool == " + huge,
       "expect: expected a whole number, true or false, got \"" + huge + "\""},
      {"expect not not", "expect: expected a condition"},
      {"tap \"\"", "tap: no component class has a method \"\""},
      {"tap .", "tap: no component class has a method \".\""},
  };
  for (const BadLine& c : cases) {
    Played run = PlayInProcess("set Cash 1\n" + c.line + "\nframes 1\n");
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_EQ(run.err, run.file + ":2: " + c.reason + "\n") << c.line;
    EXPECT_EQ(run.out, "") << "ran before the whole script was read: " << c.line;
  }
}

// A word of sixteen megabytes: every message that names it cuts it to a
// hundred bytes and says how long it was, before the script runs and while it
// runs, on stderr and in the transcript.
TEST(HostileScript, AHugeWordIsEchoedCutAndAHugeKeyIsRefused) {
  const std::string huge(16 << 20, 'x');
  const std::string cut = "\"" + std::string(100, 'x') + "\xE2\x80\xA6\" (16777216 bytes)";
  const std::vector<BadLine> unread = {
      {huge, "unknown command " + cut},
      {"set Cash " + huge, "set: expected a 32-bit whole number, got " + cut},
      {"set " + huge + " 5", "set: a key is at most 256 bytes, got " + cut},
      {"wait " + huge, "wait: expected seconds (0 or more), got " + cut},
      {"expect " + huge, "expect: unknown condition " + cut},
      {"expect key Cash == " + huge, "expect: expected a whole number, got " + cut},
      {"tap " + huge, "tap: no component class has a method " + cut},
  };
  for (const BadLine& c : unread) {
    Played run = PlayInProcess("set Cash 1\n" + c.line + "\nframes 1\n");
    EXPECT_EQ(run.status, 2) << c.reason;
    EXPECT_EQ(run.err, run.file + ":2: " + c.reason + "\n");
    EXPECT_EQ(run.out, "");
  }
  Played failed = PlayInProcess("frames 1\nexpect log \"" + huge + "\"\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, failed.file + ":2: expectation failed: log " + cut + " (no debug line " + cut +
                            " was written)\n");
  EXPECT_LT(failed.out.size(), 4096u) << "the transcript echoes the command cut as well";
  // A key as long as the game's store allows is a key like any other.
  const std::string longest(256, 'k');
  Played kept = PlayInProcess("set " + longest + " 5\nframes 1\nexpect key " + longest + " == 5\n");
  EXPECT_EQ(kept.status, 0) << kept.err;
}

TEST(HostileScript, ControlCharactersAreRefusedByTheirCode) {
  const std::vector<BadLine> cases = {
      {std::string("set Ca\0sh 1", 11), "a control character (byte 0x00) at column 7; a play script is text"},
      {"set Ca\x01sh 1", "a control character (byte 0x01) at column 7; a play script is text"},
      {"expect text Title \"\x1b[31mYard\"", "a control character (byte 0x1b) at column 20; a play script is text"},
      {"wait 1\x7f", "a control character (byte 0x7f) at column 7; a play script is text"},
  };
  for (const BadLine& c : cases) {
    Played run = PlayInProcess("set Cash 1\n" + c.line + "\nframes 1\n");
    EXPECT_EQ(run.status, 2) << testing::PrintToString(c.line);
    EXPECT_EQ(run.err, run.file + ":2: " + c.reason + "\n") << testing::PrintToString(c.line);
  }
  // Tabs, carriage returns and text beyond ASCII are words and spaces as ever.
  Played text = PlayInProcess("set\tCash 1\r\nframes 1\nexpect not text Title \"Stra\xc3\x9f" "e\"\n");
  EXPECT_EQ(text.status, 0) << text.err;
}

TEST(HostileScript, AByteOrderMarkAtTheStartIsNoPartOfTheFirstCommand) {
  Played run = PlayInProcess("\xef\xbb\xbfset Cash 4\nframes 1\nexpect key Cash == 4\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("] > set Cash 4\n"));
}

TEST(HostileScript, ABinaryFileGivenAsAScriptIsOneLineOfText) {
  std::ifstream binary(TRUCKGAME_BIN, std::ios::binary);
  std::string bytes(8192, '\0');
  binary.read(bytes.data(), std::streamsize(bytes.size()));
  Played run = PlayInProcess(bytes);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, run.file + ":1: a control character (byte 0x7f) at column 1; a play script is text\n");
  EXPECT_EQ(run.out, "");
}

TEST(HostileScript, ALongRunOfNotsIsReadAndJudgedWithoutRecursion) {
  // Twenty thousand once ran out of stack; every level also kept its own copy
  // of the rest of the line.
  const int nots = 100000;
  std::string odd, even;
  for (int i = 0; i < nots; ++i) even += "not ";
  odd = even + "not ";
  Played holds = PlayInProcess("frames 1\nexpect " + odd + "scene 1\nuntil " + even + "scene 0 timeout 0\n");
  EXPECT_EQ(holds.status, 0) << holds.err.substr(0, 200);
  Played fails = PlayInProcess("frames 1\nexpect " + even + "scene 1\n");
  EXPECT_EQ(fails.status, 1);
  EXPECT_THAT(fails.err, StartsWith(fails.file + ":2: expectation failed: not not not "));
  EXPECT_THAT(fails.err, EndsWith(" not scene 1 (the active scene is 0)\n"));
}

TEST(HostileScript, ScriptsWithoutCommandsStillStartTheGame) {
  for (const std::string text : {"", "\n\n\n", "# only a comment", "   \t  \r\n", "#\n#\n"}) {
    Played run = PlayInProcess(text);
    EXPECT_EQ(run.status, 0) << testing::PrintToString(text) << run.err;
    EXPECT_THAT(run.out, HasSubstr("scene 0 \"yard\" loaded")) << testing::PrintToString(text);
  }
}

}  // namespace
