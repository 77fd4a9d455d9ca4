// How a template's "${KEY}" placeholders are filled in, and which values win.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/ParamScope.h"

namespace {

using engine::ParamScope;
using nlohmann::json;

// Both texts are parsed before they are compared, so a JSON string needs its own quotes inside the
// raw literal, and spacing or key order makes no difference.
struct Filling {
  const char* what;
  const char* value;     // JSON
  const char* expected;  // JSON
};

class Fillings : public ::testing::TestWithParam<Filling> {};

TEST_P(Fillings, FillInWhatTheScopeHas) {
  // One value of each kind that matters: text, a number, a list, and an empty string, which must
  // count as given and not as missing.
  json values = json::parse(R"({ "TEXT": "Slow", "N": 4, "SIZE": [1, 2], "EMPTY": "" })");
  ParamScope scope(nullptr, &values);
  EXPECT_EQ(scope.Fill(json::parse(GetParam().value)), json::parse(GetParam().expected)) << GetParam().what;
}

// A missing key has two outcomes: "${NOPE}" alone stays as written, but within "a${NOPE}b" it
// vanishes and leaves "ab". The cases are named by their index because test names cannot hold the
// spaces of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Table, Fillings,
    ::testing::Values(Filling{"a whole placeholder takes the value itself", R"("${SIZE}")", "[1, 2]"},
                      Filling{"of any kind", R"("${N}")", "4"},
                      Filling{"a string takes its text", R"("pole ${TEXT}")", R"("pole Slow")"},
                      Filling{"anything else its JSON", R"("${N} of ${SIZE}")", R"("4 of [1,2]")"},
                      Filling{"an empty text", R"("[${EMPTY}]")", R"("[]")"},
                      Filling{"one not given stays as it is", R"("${NOPE}")", R"("${NOPE}")"},
                      Filling{"or goes from a longer text", R"("a${NOPE}b")", R"("ab")"},
                      Filling{"an unclosed one is text", R"("${TEXT")", R"("${TEXT")"},
                      Filling{"two in a row", R"("${TEXT}${TEXT}")", R"("SlowSlow")"},
                      Filling{"inside lists and objects", R"({ "a": ["${N}", { "b": "${TEXT}!" }], "k": 1 })",
                              R"({ "a": [4, { "b": "Slow!" }], "k": 1 })"},
                      Filling{"keys are never filled in", R"({ "${TEXT}": 1 })", R"({ "${TEXT}": 1 })"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ParamScope, TheValuesItWasHandedWinOverItsOwn) {
  json given = json::parse(R"({ "COLOR": "red" })");
  json inner = json::parse(R"({ "COLOR": "grey", "SIZE": 2 })");
  json outer = json::parse(R"({ "COLOR": "blue", "SIZE": 3, "HEIGHT": 5 })");
  ParamScope use(nullptr, &given);
  // The scope passed first is asked before the scope's own values. From second, COLOR is found in
  // given as "red", SIZE in inner as 2, and HEIGHT in outer as 5.
  ParamScope first(&use, &inner);
  ParamScope second(&first, &outer);
  EXPECT_EQ(*second.Find("COLOR"), "red");
  EXPECT_EQ(*second.Find("SIZE"), 2);
  EXPECT_EQ(*second.Find("HEIGHT"), 5);
  EXPECT_EQ(second.Find("WIDTH"), nullptr);
  EXPECT_EQ(first.Find("HEIGHT"), nullptr) << "a template's own defaults reach only down its chain";
  ParamScope none(nullptr, nullptr);
  EXPECT_EQ(none.Find("COLOR"), nullptr);
}

TEST(ParamScope, ReadsPlaceholdersAsFillingDoes) {
  EXPECT_EQ(ParamScope::WholeKey("${A}"), "A");
  // The key runs up to the last character of the text, so the first of two closing braces belongs
  // to the key.
  EXPECT_EQ(ParamScope::WholeKey("${A}}"), "A}");
  EXPECT_FALSE(ParamScope::WholeKey("${}"));
  EXPECT_FALSE(ParamScope::WholeKey("x${A}"));
  EXPECT_FALSE(ParamScope::WholeKey("${A}${B}"));
  std::vector<std::string> keys;
  // The result counts the characters outside closed placeholders: "ab", "c" and "d${Y" give 2 + 1
  // + 4 = 7. An empty "${}" is passed on as an empty key here, though WholeKey refuses it.
  size_t around = ParamScope::ForEachKey("ab${X}c${}d${Y", [&](std::string_view key) { keys.emplace_back(key); });
  EXPECT_EQ(keys, (std::vector<std::string>{"X", ""}));
  EXPECT_EQ(around, std::string("abcd${Y").size());
}

}  // namespace
