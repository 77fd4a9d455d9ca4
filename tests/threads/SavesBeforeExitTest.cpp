// The thread that goes on saving what stores could not save when they closed
// on a full disk: several stores closing at once from threads of their own
// while that thread already retries, room that comes while the game lingers
// or before it exits, and room that never comes. Each case plays in a child
// process, since what is checked happens as a process ends; under the thread
// sanitizer (this folder's tests run under it) the hand-overs between the
// closing threads, the saving thread and the exit are checked too.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <latch>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/OpenProgressStore.h"
#include "platform/store/StoreReporter.h"
#include "store/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;
using storetest::RefusedWrites;
using testsupport::ScratchDir;

constexpr int kStores = 4;

// The stderr of a child that runs `body` and then exits normally, or, given
// `lines`, waits once `body` is done until it has written that many lines of
// stderr and is then killed, as a phone ends a game.
std::vector<std::string> StderrOfChild(const std::function<void()>& body, size_t lines = 0) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    dup2(ends[1], STDERR_FILENO);
    body();
    if (lines == 0) std::exit(0);
    for (;;) pause();
  }
  close(ends[1]);
  std::string text;
  char buffer[4096];
  // Only for a child that never writes what it must: a fault, not a pace.
  constexpr int kGiveUpMs = 60000;
  pollfd readable{ends[0], POLLIN, 0};
  while (poll(&readable, 1, kGiveUpMs) > 0) {
    ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, size_t(n));
    if (lines > 0 && size_t(std::count(text.begin(), text.end(), '\n')) >= lines) break;
  }
  close(ends[0]);
  if (lines > 0) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

enum class Room { WhileTheGameLingers, BeforeTheExit, Never };

struct KeeperCase {
  const char* name;
  Room room;
};

class SavesBeforeExit : public ::testing::TestWithParam<KeeperCase> {};

// kStores stores, each in a folder of its own, write on a full disk and close
// at the same moment from threads of their own; the first to close starts the
// saving thread while the others hand theirs over.
TEST_P(SavesBeforeExit, StoresClosingTogetherAreEachSavedOnceOrEachToldLost) {
  const KeeperCase& c = GetParam();
  std::vector<std::unique_ptr<ScratchDir>> folders;
  for (int i = 0; i < kStores; ++i) folders.push_back(std::make_unique<ScratchDir>("truckgame-keeper"));
  auto fileOf = [&](int i) { return engine::QuotedForReport((folders[size_t(i)]->path() / engine::kProgressFileName).string()); };
  // Three lines a store: its first refused write, what it closed with, and how that ended.
  const size_t lines = 3 * kStores;
  std::vector<std::string> err = StderrOfChild(
      [&] {
        std::vector<engine::StoreOpening> stores;
        for (int i = 0; i < kStores; ++i) {
          stores.push_back(engine::OpenProgressStore(folders[size_t(i)]->path(), nullptr));
          stores.back().store->SetInt("Cash", 1000);
        }
        // Until the child ends, unless room is made: its exit handlers run before it goes.
        static std::optional<RefusedWrites> diskFull;
        diskFull.emplace();
        std::latch together(kStores);
        std::vector<std::thread> closers;
        for (int i = 0; i < kStores; ++i)
          closers.emplace_back([&, i] {
            auto& store = *stores[size_t(i)].store;
            store.SetInt("Cash", 3000 + i);
            store.SetInt("Mode", 4);
            store.SetInt("Bus2", 1);
            together.arrive_and_wait();
            stores[size_t(i)].store.reset();  // the game closes this store
          });
        for (std::thread& t : closers) t.join();
        if (c.room != Room::Never) diskFull.reset();
      },
      c.room == Room::WhileTheGameLingers ? lines : 0);

  ASSERT_EQ(err.size(), lines) << testing::PrintToString(err);
  for (int i = 0; i < kStores; ++i) {
    SCOPED_TRACE("store " + std::to_string(i));
    const std::string file = fileOf(i);
    const std::string counted = "progress store: could not save 3 values to " + file + " ";
    auto starting = [&](const std::string& start) {
      return std::count_if(err.begin(), err.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(starting("progress store: could not save \"Cash\" to " + file + " ("), 1);
    EXPECT_EQ(starting(counted + "before closing it ("), 1);
    if (c.room == Room::Never) {
      EXPECT_EQ(starting(counted + "before the game ended ("), 1);
    } else {
      EXPECT_EQ(starting("progress store: " + file + " takes writes again: the 3 values that waited are saved"), 1);
    }
    auto reopened = engine::OpenProgressStore(folders[size_t(i)]->path(), nullptr);
    ASSERT_EQ(reopened.outcome, engine::StoreOpening::Outcome::Opened);
    EXPECT_EQ(reopened.store->GetInt("Cash"), c.room == Room::Never ? 1000 : 3000 + i);
    EXPECT_EQ(reopened.store->GetInt("Bus2"), c.room == Room::Never ? 0 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavesBeforeExit,
                         ::testing::Values(KeeperCase{"RoomWhileTheGameLingersUntilItIsKilled", Room::WhileTheGameLingers},
                                           KeeperCase{"RoomBeforeTheExit", Room::BeforeTheExit},
                                           KeeperCase{"NoRoomAtAll", Room::Never}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
