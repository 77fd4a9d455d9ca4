// The debug log and the toast list over a session that never ends: what they
// keep stays bounded, what conditions ask of them (whether, how often) stays
// exact, and the lines written since a mark are still there.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/RecentHistory.h"
#include "platform/engine/Services.h"

namespace {

TEST(LongSession, TheDebugLogKeepsTheRecentLinesAndTheCountOfEvery) {
  engine::DebugLog log;
  std::vector<std::string> heard;
  log.AddListener([&](const std::string& line) { heard.push_back(line); });
  // Ten times the limit makes the log drop old lines repeatedly, and the odd 7 keeps the total
  // from being a round multiple of it.
  const size_t lines = engine::DebugLog::kRecentLines * 10 + 7;
  for (size_t i = 0; i < lines; ++i) log.Write(i % 3 == 0 ? "menu" : "level " + std::to_string(i % 5));
  EXPECT_EQ(heard.size(), lines) << "every line reaches the listeners";
  EXPECT_LE(log.lines().size(), 2 * engine::DebugLog::kRecentLines);
  EXPECT_GE(log.lines().size(), engine::DebugLog::kRecentLines);
  EXPECT_EQ(log.written(), lines);
  // i = 0, 3, 6, ... write "menu", which is a third of the lines rounded up: 7 lines would give (7
  // + 2) / 3 = 3.
  EXPECT_EQ(log.Count("menu"), (lines + 2) / 3);
  EXPECT_TRUE(log.Contains("level 1"));
  EXPECT_FALSE(log.Contains("level 9"));
  EXPECT_EQ(log.lines().back(), heard.back());
  // A mark is the total written so far, not an index into the kept lines, so it stays valid when
  // old lines are dropped.
  size_t mark = log.written();
  log.Write("boot failed: one");
  log.Write("boot failed: two");
  EXPECT_EQ(log.LinesSince(mark), (std::vector<std::string>{"boot failed: one", "boot failed: two"}));
}

TEST(LongSession, TheToastListKeepsTheRecentToastsAndCountsShortAndLongApart) {
  engine::ToastSink toasts;
  const size_t shown = engine::ToastSink::kRecentToasts * 10;
  for (size_t i = 0; i < shown; ++i) toasts.Show("Coins added", i % 4 == 0);
  EXPECT_LE(toasts.shown().size(), 2 * engine::ToastSink::kRecentToasts);
  EXPECT_EQ(toasts.Count("Coins added").total(), shown);
  // Every fourth toast, from i = 0, is long. The division is exact only while the number shown is
  // a multiple of four, so kRecentToasts has to be even.
  EXPECT_EQ(toasts.Count("Coins added").long_, shown / 4);
  EXPECT_EQ(toasts.Count("Coins added").shortly, shown - shown / 4);
  EXPECT_EQ(toasts.Count("Never").total(), 0u);
}

TEST(LongSession, TheHistoryGivesWhatWasAddedSinceAMarkAsFarBackAsItReaches) {
  engine::RecentHistory<int> history(4);
  for (int i = 0; i < 3; ++i) history.Add(i);
  EXPECT_EQ(history.recent(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(history.Since(1), (std::vector<int>{1, 2}));
  for (int i = 3; i < 20; ++i) history.Add(i);
  EXPECT_EQ(history.total(), 20u);
  EXPECT_GE(history.recent().size(), 4u);
  // The history may grow to twice its limit of 4 before it drops old entries, so the test checks a
  // range, not an exact size.
  EXPECT_LE(history.recent().size(), 8u);
  EXPECT_EQ(history.recent().back(), 19);
  EXPECT_EQ(history.Since(17), (std::vector<int>{17, 18, 19}));
  EXPECT_EQ(history.Since(0), history.recent()) << "older ones are gone";
  EXPECT_TRUE(history.Since(20).empty());
}

}  // namespace
