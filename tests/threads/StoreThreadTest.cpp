// The progress store's own thread: it saves the game's writes into the
// SQLite file, and SQLite's checkpoints (which sync the disk) happen there,
// so that a write waits for no sync. Run under the thread sanitizer too.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <string>

#include "platform/store/OpenProgressStore.h"
#include "platform/store/SqliteStore.h"
#include "support/MemoryDisk.h"
#include "support/ScratchDir.h"

namespace {

using engine::SqliteStore;
using engine::StoreSaving;
using engine::StoreSettings;
using testsupport::MemoryDisk;

const std::string kFile = "/truckgame/progress.db";

std::unique_ptr<SqliteStore> OpenOn(const MemoryDisk& disk, StoreSaving saving) {
  auto opened = SqliteStore::Open(kFile, engine::StoreReporter(), StoreSettings{disk.vfs(), saving});
  if (!opened) throw std::runtime_error("the store did not open: " + opened.error().reason);
  return std::move(opened->store);
}

// A disk that takes its time to sync (a phone's flash, a busy machine): the
// thread waits in the sync of a checkpoint, and the game's write returns
// meanwhile, already safe from a killed process.
TEST(StoreThread, AWriteReturnsWhileTheThreadWaitsForTheDiskAndIsSafeFromAKill) {
  MemoryDisk disk("truckgame-slow-syncs");
  auto store = OpenOn(disk, StoreSaving::OnItsOwnThread);
  ASSERT_TRUE(store->savesOnItsOwnThread());
  disk.HoldSyncs();
  // Whatever fails below, the store closes on a disk that syncs again.
  struct LetGo {
    MemoryDisk& disk;
    std::unique_ptr<SqliteStore>& store;
    ~LetGo() {
      disk.ReleaseSyncs();
      store.reset();
    }
  } letGo{disk, store};
  // The game, on a thread of the test's, so that a write that waited for the
  // disk fails the test instead of hanging it: it writes, each time until the
  // store's thread has put the write into SQLite's log, until SQLite copies
  // its log into the file (which begins with a sync), then once more.
  std::atomic<bool> gaveUp = false;
  int written = 0;
  const std::string wal = kFile + "-wal";
  auto game = std::async(std::launch::async, [&] {
    for (; !disk.syncHeld() && !gaveUp && written < 100000; ++written) {
      size_t before = disk.WritesTo(wal);
      store->SetInt("Slot" + std::to_string(written % 10), written);
      disk.UntilWrittenOrHeld(wal, before);
    }
    if (disk.syncHeld()) store->SetInt("Cash", 4242);
  });
  // Only for a write that would never return: a fault, not a pace.
  if (game.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    gaveUp = true;
    disk.ReleaseSyncs();
    game.wait();
    FAIL() << "a write waited for the disk";
  }
  ASSERT_TRUE(disk.syncHeld()) << "no checkpoint in " << written << " writes";

  // What a process killed right now leaves on the disk keeps the write.
  MemoryDisk afterAKill("truckgame-after-a-kill");
  afterAKill.Restart(disk.files());
  EXPECT_EQ(OpenOn(afterAKill, StoreSaving::InTheWrite)->GetInt("Cash"), 4242);

  disk.ReleaseSyncs();
  store.reset();
  EXPECT_EQ(OpenOn(disk, StoreSaving::InTheWrite)->GetInt("Cash"), 4242);
}

// The game writes as fast as it can while the thread saves and checkpoints
// behind it; each write is read back at once, and the file holds the last
// of each key once the store has closed.
TEST(StoreThread, AStreamOfWritesIsReadBackAtOnceAndInTheFileAfterClosing) {
  testsupport::ScratchDir dir("truckgame-store-thread");
  std::map<std::string, int32_t> last;
  {
    auto opening = engine::OpenProgressStore(dir.path(), nullptr, StoreSettings{{}, StoreSaving::OnItsOwnThread});
    for (int32_t i = 0; i < 5000; ++i) {
      std::string key = "Key" + std::to_string(i % 13);
      opening.store->SetInt(key, i);
      last[key] = i;
      ASSERT_EQ(opening.store->GetInt(key), i);
      if (i % 1000 == 0) opening.store->RetryPending();  // as a scene load asks
    }
  }
  auto reopened = engine::OpenProgressStore(dir.path(), nullptr);
  ASSERT_EQ(reopened.outcome, engine::StoreOpening::Outcome::Opened);
  for (auto& [key, value] : last) EXPECT_EQ(reopened.store->GetInt(key), value) << key;
}

}  // namespace
