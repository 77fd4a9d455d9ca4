// A value is safe once SetInt returns: a game process killed at that moment
// (the phone's task killer, a crash elsewhere) keeps it, whether the store
// saved it into its file in the write or put it into its write log for its
// thread to save.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <climits>
#include <random>

#include "StoreTestSupport.h"

namespace storetest {
namespace {

class StoreKillTest : public EachSaving {};
INSTANTIATE_TEST_SUITE_P(Both, StoreKillTest, ::testing::ValuesIn(kSavings), SavingName);

TEST_P(StoreKillTest, ValueWrittenRightBeforeSigkillSurvives) {
  const int32_t values[] = {1000, -1, INT32_MAX, INT32_MIN, 0, 2500};
  int32_t round = 0;
  for (int32_t value : values) {
    ++round;
    int status = WriteAndGetKilled(dir_.path(), {{"Round", round}, {"Cash", value}}, settings_);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ": status " << status;
    // Never closed, so never checkpointed: the value can only come from a log.
    ASSERT_TRUE(fs::exists(dir_.path() / "progress.db-wal") || fs::exists(dir_.path() / "progress.db-writes"))
        << "round " << round;

    auto reopened = Open();
    EXPECT_EQ(reopened.outcome, engine::StoreOpening::Outcome::Opened) << "round " << round;
    EXPECT_EQ(reopened.store->GetInt("Cash"), value) << "round " << round;
    EXPECT_EQ(reopened.store->GetInt("Round"), round);
    EXPECT_TRUE(reopened.report.empty()) << reopened.report.front();
  }
}

// The game killed at seeded moments of a stream of writes, while the store's
// thread saves them (and now and then copies SQLite's log into the file):
// every write whose SetInt returned is kept, and the store holds exactly the
// state after one whole write, in order.
TEST_P(StoreKillTest, KilledAmidAStreamOfWritesTheStoreHoldsEveryReturnedWriteAndNothingTorn) {
  constexpr int kTrials = 30, kWrites = 1500;
  std::mt19937_64 random(20250102);
  for (int trial = 0; trial < kTrials; ++trial) {
    ScratchDir folder("truckgame-kill");
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    if (child == 0) {
      close(acks[0]);
      auto opening = engine::OpenProgressStore(folder.path(), nullptr, settings_);
      // Each write sets its own number and the key it counts for, so that
      // any state tells which write it followed.
      for (int32_t i = 1; i <= kWrites; ++i) {
        opening.store->SetInt("Slot" + std::to_string(i % 5), i);
        opening.store->SetInt("Last", i);
        if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
      }
      for (;;) pause();
    }
    close(acks[1]);
    int32_t returned = 0;
    const int32_t killAt = std::uniform_int_distribution<int32_t>(1, kWrites)(random);
    pollfd readable{acks[0], POLLIN, 0};
    // Only for a child that would never write: a fault, not a pace.
    while (returned < killAt && poll(&readable, 1, 60000) > 0 && read(acks[0], &returned, sizeof returned) > 0) {
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(acks[0]);

    auto reopened = engine::OpenProgressStore(folder.path(), nullptr);
    ASSERT_EQ(reopened.outcome, engine::StoreOpening::Outcome::Opened) << "trial " << trial;
    EXPECT_TRUE(reopened.report.empty()) << reopened.report.front();
    int32_t last = reopened.store->GetInt("Last");
    EXPECT_GE(last, returned) << "trial " << trial << ": a write whose SetInt returned is lost";
    // The state after write `last`, or after the slot write of the one after
    // it: each slot holds the last write that counted for it.
    const int32_t next = last + 1;
    for (int slot = 0; slot < 5; ++slot) {
      int32_t expected = last - ((last - slot) % 5 + 5) % 5;
      int32_t found = reopened.store->GetInt("Slot" + std::to_string(slot));
      if (next % 5 == slot && found == next) continue;
      EXPECT_EQ(found, std::max(expected, 0)) << "trial " << trial << ", slot " << slot << ", after write " << last;
    }
  }
}

}  // namespace
}  // namespace storetest
