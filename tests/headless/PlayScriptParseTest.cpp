// Reading play scripts, without running them: words and strings of a line,
// comments, line numbers, and the first line that cannot be read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "script/PlayScript.h"
#include "script/Registry.h"
#include "script/ScriptTokens.h"

using script::ParsePlayScript;
using script::Token;
using script::TokenizeLine;

namespace {

struct TokenCase {
  std::string line;
  std::vector<std::pair<std::string, bool>> words;  // text, quoted
};

TEST(ScriptTokens, WordsStringsAndComments) {
  // The flag tells a quoted word from a bare one. An empty string is a word of its own, and a `#`
  // in quotes is text; outside them it starts a comment even right after a word. The lines carry
  // C++ escapes on top of the script's: four backslashes here are two in the script and one in the
  // word.
  const std::vector<TokenCase> cases = {
      {"", {}},
      {"   \t ", {}},
      {"# only a comment", {}},
      {"wait 2", {{"wait", false}, {"2", false}}},
      {"  wait\t2  # two seconds", {{"wait", false}, {"2", false}}},
      {"wait 2#tight", {{"wait", false}, {"2", false}}},
      {"expect text T \"a # b\"", {{"expect", false}, {"text", false}, {"T", false}, {"a # b", true}}},
      {"log \"say \\\"hi\\\"\"", {{"log", false}, {"say \"hi\"", true}}},
      {"log \"C:\\\\trucks\\\\\"", {{"log", false}, {"C:\\trucks\\", true}}},
      {"log \"\"", {{"log", false}, {"", true}}},
      {"log \"x\"# note", {{"log", false}, {"x", true}}},
      {"set Cash 5\r", {{"set", false}, {"Cash", false}, {"5", false}}},
  };
  for (const TokenCase& c : cases) {
    auto tokens = TokenizeLine(c.line);
    ASSERT_TRUE(tokens) << c.line << ": " << tokens.error();
    std::vector<std::pair<std::string, bool>> words;
    for (const Token& t : *tokens) words.emplace_back(t.text, t.quoted);
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(ScriptTokens, BrokenStringsAreRefused) {
  // A backslash at the end of the line is reported as an unknown escape and not as an open string,
  // and one before a t is refused too.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"log \"open", "unterminated string"},
      {"log \"ends in a backslash\\", "unknown escape"},
      {"log \"tab\\t\"", "unknown escape"},
      {"log \"a\"b", "expected a space after the closing quote"},
      {"log a\"b\"", "a quote inside a word"},
  };
  for (auto& [line, reason] : cases) {
    auto tokens = TokenizeLine(line);
    ASSERT_FALSE(tokens) << line;
    EXPECT_THAT(tokens.error(), testing::HasSubstr(reason)) << line;
  }
}

TEST(ScriptTokens, WrittenFormQuotesAgainWithEscapes) {
  auto tokens = TokenizeLine("expect   text Title \"say \\\"hi\\\" \\\\ bye\"   # comment");
  ASSERT_TRUE(tokens);
  EXPECT_EQ(script::WrittenForm(*tokens), "expect text Title \"say \\\"hi\\\" \\\\ bye\"");
}

TEST(PlayScriptParse, KeepsLineNumbersAndTheCommandsAsWritten) {
  auto script = ParsePlayScript("# start\n\nset Cash 5   # coins\r\n  frames 2\nexpect key Cash == 5", "p.play");
  ASSERT_TRUE(script) << script.error();
  ASSERT_EQ(script->steps.size(), 3u);
  EXPECT_EQ(script->file, "p.play");
  EXPECT_EQ(script->steps[0].line, 3);
  EXPECT_EQ(script->steps[0].text, "set Cash 5");
  EXPECT_EQ(script->steps[1].line, 4);
  EXPECT_EQ(script->steps[2].line, 5);
  EXPECT_EQ(script->steps[2].text, "expect key Cash == 5");
}

TEST(PlayScriptParse, AnEmptyScriptHasNoSteps) {
  auto script = ParsePlayScript("", "empty.play");
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->steps.empty());
}

TEST(PlayScriptParse, TheFirstLineThatCannotBeReadIsReportedWithItsNumber) {
  auto script = ParsePlayScript("set Cash 5\n\nwait 1\nfly away\nwait soon\n", "p.play");
  ASSERT_FALSE(script);
  EXPECT_EQ(script.error(), "p.play:4: unknown command \"fly\"");
}

TEST(PlayScriptParse, KeywordsInQuotesAreWordsLikeAnyOther) {
  // A quoted "timeout" is the text of the condition, not the until's timeout.
  auto quoted = ParsePlayScript("until text Title \"timeout\"\n", "p.play");
  EXPECT_TRUE(quoted) << quoted.error();
  // The bare word ends the condition and takes 5 as its seconds, which leaves `text` with Title
  // alone and one argument short.
  auto bare = ParsePlayScript("until text Title timeout 5\n", "p.play");
  ASSERT_FALSE(bare);
  EXPECT_THAT(bare.error(), testing::HasSubstr("p.play:1: until: text takes 2 arguments"));
  auto notWord = ParsePlayScript("expect \"not\" scene 1\n", "p.play");
  ASSERT_FALSE(notWord);
  EXPECT_EQ(notWord.error(), "p.play:1: expect: unknown condition \"not\"");
}

TEST(PlayScriptLanguage, TheTourDocumentsEveryCommandAndCondition) {
  std::ifstream in(std::string(TRUCK_TEST_DIR) + "/headless/scripts/tour.play");
  std::string tour(std::istreambuf_iterator<char>(in), {});
  // A file that did not open reads as empty, and the test stops here.
  ASSERT_FALSE(tour.empty());
  // The tour's words: what stands between spaces, bars and slashes.
  std::set<std::string> said;
  std::string word;
  // The added newline ends the last word, which would otherwise not be stored when the file lacks
  // one. The cast is needed because isspace is undefined for negative char values.
  for (char c : tour + "\n") {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '|' || c == '/') {
      if (!word.empty()) said.insert(word);
      word.clear();
    } else {
      word += c;
    }
  }
  std::vector<std::string> words = script::CommandWords();
  for (const std::string& w : script::ConditionWords()) words.push_back(w);
  // Empty registries would let the loop below pass without a single check, so a floor on the
  // number of words guards it.
  EXPECT_GT(words.size(), 30u);
  for (const std::string& w : words) {
    if (w.starts_with("test")) continue;  // this test program's own (HeadlessRunTest)
    EXPECT_TRUE(said.count(w)) << "the tour says nothing of " << w;
  }
}

}  // namespace
