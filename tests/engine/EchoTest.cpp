// How messages show values from outside: cut after a hundred bytes at a
// character's start with how long they were, and every byte that is not
// printable UTF-8 by its code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Echo.h"

namespace {

struct Shown {
  std::string text;
  std::string printable;  // engine::Printable
  std::string echoed;     // engine::Echo
};

TEST(Echo, BytesThatAreNotPrintableTextAreShownByTheirCode) {
  const std::vector<Shown> cases = {
      {"Cash", "Cash", "\"Cash\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x9a", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x9a",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x9a\""},
      {"say \"hi\" \\", "say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {"\xff\xfe", "\\xff\\xfe", "\"\\xff\\xfe\""},
      {"caf\xe9", "caf\\xe9", "\"caf\\xe9\""},                // Latin-1, not UTF-8
      {"\xc3(", "\\xc3(", "\"\\xc3(\""},                      // a character cut short
      {"\xc0\xaf", "\\xc0\\xaf", "\"\\xc0\\xaf\""},           // an overlong '/'
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf", "\"\\xe0\\x80\\xaf\""},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\"\\xed\\xa0\\x80\""},  // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\"\\xf4\\x90\\x80\\x80\""},  // above U+10FFFF
      {"\x80tail", "\\x80tail", "\"\\x80tail\""},             // a stray continuation byte
      {"a\x1b[31mb\n\t\x7f", "a\\x1b[31mb\\x0a\\x09\\x7f", "\"a\\x1b[31mb\\x0a\\x09\\x7f\""},
      {std::string("nul\0byte", 8), "nul\\x00byte", "\"nul\\x00byte\""},
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(engine::Printable(c.text), c.printable) << testing::PrintToString(c.text);
    EXPECT_EQ(engine::Echo(c.text), c.echoed) << testing::PrintToString(c.text);
  }
}

TEST(Echo, ALongValueIsCutAtACharactersStartWithItsLength) {
  const std::string ellipsis = "\xe2\x80\xa6";
  EXPECT_EQ(engine::Echo(std::string(100, 'x')), "\"" + std::string(100, 'x') + "\"");
  EXPECT_EQ(engine::Echo(std::string(101, 'x')), "\"" + std::string(100, 'x') + ellipsis + "\" (101 bytes)");
  EXPECT_EQ(engine::EchoBare(std::string(5000, 'x')), std::string(100, 'x') + ellipsis + " (5000 bytes)");
  // A euro sign of three bytes across the hundredth byte stays whole or goes whole.
  std::string euros = std::string(98, 'x') + "\xe2\x82\xac" + std::string(10, 'y');
  EXPECT_EQ(engine::Echo(euros), "\"" + std::string(98, 'x') + ellipsis + "\" (111 bytes)");
  // Bytes that are no characters at all are cut within a character's length
  // of the limit.
  std::string junk(300, '\x80');
  std::string shown;
  for (int i = 0; i < 97; ++i) shown += "\\x80";
  EXPECT_EQ(engine::Echo(junk), "\"" + shown + ellipsis + "\" (300 bytes)");
}

TEST(Echo, JsonIsShownCompactAndCut) {
  EXPECT_EQ(engine::EchoJson(nlohmann::json::parse(R"([1, "2", {"x": null}])")), R"([1,"2",{"x":null}])");
  nlohmann::json zeros = nlohmann::json::array();
  for (int i = 0; i < 100000; ++i) zeros.push_back(0);
  std::string shown = engine::EchoJson(zeros);
  std::string first = "[";
  while (first.size() < 100) first += first.size() % 2 ? "0" : ",";
  EXPECT_EQ(shown, first + "\xe2\x80\xa6 (200001 bytes)");
  // A string built in code, not parsed, may hold bytes that are not UTF-8.
  EXPECT_EQ(engine::EchoJson(nlohmann::json("caf\xe9")), "\"caf\xef\xbf\xbd\"");
}

}  // namespace
