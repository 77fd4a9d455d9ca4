// The thread that goes on saving what stores could not save when they closed
// on a full disk: several stores closing at once from threads of their own
// while that thread already retries, room that comes while the game lingers
// or before it exits, and room that never comes. Each case plays in a child
// process, since what is checked happens as a process ends; under the thread
// sanitizer (this folder's tests run under it) the hand-overs between the
// closing threads, the saving thread and the exit are checked too.

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/OpenProgressStore.h"
#include "platform/store/StoreReporter.h"
#include "store/StoreTestSupport.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using storetest::RefusedWrites;
using testsupport::ScratchDir;

constexpr int kStores = 4;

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
  auto fileOf = [&](int i) {
    return engine::QuotedForReport((folders[size_t(i)]->path() / engine::kProgressFileName).string());
  };
  // Three lines a store: its first refused write, what it closed with, and how that ended.
  const size_t lines = 3 * kStores;
  // Lingering, the child is killed once every store has said how it ended.
  testsupport::EnoughSaid allSaid = [&](const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n')) >= lines;
  };
  std::vector<std::string> err = testsupport::StderrOfChild(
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
      c.room == Room::WhileTheGameLingers ? allSaid : testsupport::EnoughSaid());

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
