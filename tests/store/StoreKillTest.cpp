// A value is safe once SetInt returns: a game process killed at that moment
// (the phone's task killer, a crash elsewhere) keeps it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "StoreTestSupport.h"

namespace storetest {
namespace {

// Runs a child process that opens the store in `dataDir`, writes `value` to
// "Cash" and `round` to "Round", tells the parent through a pipe that SetInt
// returned, and then waits to be killed. Returns how the child ended.
int WriteAndGetKilled(const fs::path& dataDir, int32_t round, int32_t value) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    auto opening = engine::OpenProgressStore(dataDir, nullptr);
    opening.store->SetInt("Round", round);
    opening.store->SetInt("Cash", value);
    char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char done = 0;
  bool told = read(ready[0], &done, 1) == 1;
  close(ready[0]);
  if (child > 0) kill(child, SIGKILL);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return told ? status : -1;
}

TEST_F(StoreTest, ValueWrittenRightBeforeSigkillSurvives) {
  const int32_t values[] = {1000, -1, INT32_MAX, INT32_MIN, 0, 2500};
  int32_t round = 0;
  for (int32_t value : values) {
    ++round;
    int status = WriteAndGetKilled(dir_.path(), round, value);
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
