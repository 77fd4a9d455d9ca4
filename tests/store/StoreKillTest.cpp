// A value is safe once SetInt returns: a game process killed at that moment
// (the phone's task killer, a crash elsewhere) keeps it.

#include <signal.h>
#include <sys/wait.h>

#include <climits>

#include "StoreTestSupport.h"

namespace storetest {
namespace {

TEST_F(StoreTest, ValueWrittenRightBeforeSigkillSurvives) {
  const int32_t values[] = {1000, -1, INT32_MAX, INT32_MIN, 0, 2500};
  int32_t round = 0;
  for (int32_t value : values) {
    ++round;
    int status = WriteAndGetKilled(dir_.path(), {{"Round", round}, {"Cash", value}});
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ": status " << status;
    // Never closed, so never checkpointed: the value can only come from the log.
    ASSERT_TRUE(fs::exists(dir_.path() / "progress.db-wal")) << "round " << round;

    auto reopened = Open();
    EXPECT_EQ(reopened.outcome, engine::StoreOpening::Outcome::Opened) << "round " << round;
    EXPECT_EQ(reopened.store->GetInt("Cash"), value) << "round " << round;
    EXPECT_EQ(reopened.store->GetInt("Round"), round);
    EXPECT_TRUE(reopened.report.empty()) << reopened.report.front();
  }
}

}  // namespace
}  // namespace storetest
