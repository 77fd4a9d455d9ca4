// A power cut can lose the writes since the store's last sync, but it never
// damages the file. The game's writes of several launches are played once on
// a disk in memory that records every write and sync; then power is cut at
// seeded moments of that run (most anywhere, the others around a sync, where
// the log is copied into the file), the writes not yet synced are lost, kept
// in part or kept whole, and the store is opened on what is left. Each time
// it must open, pass SQLite's integrity check, hold exactly what the game had
// written up to one of its writes (every write the last sync covered, none
// after the one in progress, and never a later write without an earlier one),
// and go on saving.
//
// The cuts run with a fixed seed; TRUCK_POWERCUT_TRIALS sets how many (1000
// by default).

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/MemoryDisk.h"
#include "PowerCut.h"
#include "StoreTestSupport.h"
#include "platform/store/SqliteStore.h"
#include "progress/ProgressKeys.h"

namespace storetest {
namespace {

namespace keys = game::keys;
using engine::SqliteStore;

constexpr uint64_t kSeed = 20240611;
constexpr size_t kDefaultTrials = 1000;
const std::string kFile = "/truckgame/progress.db";

size_t Trials() {
  const char* text = std::getenv("TRUCK_POWERCUT_TRIALS");
  return text && std::atoll(text) > 0 ? size_t(std::atoll(text)) : kDefaultTrials;
}

struct GameWrite {
  std::string key;
  int32_t value;
};

// What the game writes over several launches, as a player plays: sound on at
// every start, modes, trucks and levels chosen, levels completed with their
// coins and marks, trucks bought, rewarded videos, consent, village unlocks.
class Player {
 public:
  explicit Player(uint64_t seed) : random_(seed) {}

  std::vector<GameWrite> Launch(int moves) {
    launch_.clear();
    Set(keys::Sound, 1);
    if (!values_[std::string(keys::firsttime)]) Set(keys::firsttime, 1);
    for (int i = 0; i < moves; ++i) PlayOneMove();
    return launch_;
  }

 private:
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

  void Set(std::string_view key, int32_t value) {
    values_[std::string(key)] = value;
    launch_.push_back({std::string(key), value});
  }
  int32_t Get(std::string_view key) { return values_[std::string(key)]; }

  void PlayOneMove() {
    static constexpr std::string_view kLevelKeys[] = {keys::CurrentLvl_Park, keys::CurrentLvl_Trans,
                                                      keys::CurrentLvl_Drive};
    static constexpr const keys::LevelMarks* kMarks[] = {&keys::ArcadeMarks, &keys::TransMarks, &keys::DriveMarks};
    switch (Pick(0, 9)) {
      case 0:
      case 1: {  // a level of modes 3 to 5, chosen and completed
        int mode = Pick(0, 2), level = Pick(0, 9);
        Set(keys::Mode, 3 + mode);
        Set(keys::Bus, Pick(1, 3));
        Set(kLevelKeys[mode], level);
        Set(keys::Cash, Get(keys::Cash) + 1000);
        Set((*kMarks[mode])[size_t(level)], 1);
        break;
      }
      case 2: {  // a village level completed at the unlock edge
        std::string_view unlock = Pick(0, 1) ? keys::UnlockBus : keys::UnlockAnim;
        Set(keys::Mode, unlock == keys::UnlockBus ? 1 : 2);
        Set(unlock, Get(unlock) + 1);
        Set(keys::Cash, Get(keys::Cash) + 2500);
        break;
      }
      case 3: {  // a truck bought, when the coins allow
        bool third = Pick(0, 1);
        int32_t price = third ? 5000 : 2000;
        if (Get(keys::Cash) < price) break;
        Set(keys::Cash, Get(keys::Cash) - price);
        Set(Pick(0, 1) ? (third ? keys::Park_Bus3 : keys::Park_Bus2) : (third ? keys::Bus3 : keys::Bus2), 1);
        break;
      }
      case 4:
        Set(keys::Cash, Get(keys::Cash) + 1000);  // a rewarded video watched
        break;
      case 5:
        Set(keys::AdsAccept, 1);
        break;
      case 6:
        Set(keys::Sound, Get(keys::Sound) ? 0 : 1);
        break;
      default: {  // a level chosen and left
        int mode = Pick(0, 2);
        Set(keys::Mode, 3 + mode);
        Set(kLevelKeys[mode], Pick(0, 9));
        break;
      }
    }
  }

  std::mt19937_64 random_;
  std::map<std::string, int32_t> values_;
  std::vector<GameWrite> launch_;
};

// Every value of a store, in one comparable text.
std::string Contents(const engine::StoreValues& values) {
  std::string text;
  for (auto& [key, value] : values) text += key + "=" + std::to_string(value) + ";";
  return text;
}

// One write of the recorded run and where it stands in the disk's history:
// it began with change `before` and SetInt returned once `after` changes were made.
struct Acknowledged {
  size_t before, after;
};

// The run that the power is cut in: launches of the game, each ending in a
// clean close (which copies the log into the file), some long enough for the
// store to copy its log on its own in the middle of play. A store that saves
// on its own thread is let catch up after each write, so that every change
// of the disk falls at one place in the run (its thread's writes into the
// file count as part of the write that it saved).
class RecordedRun {
 public:
  RecordedRun(MemoryDisk& disk, engine::StoreSaving saving) {
    Player player(kSeed);
    engine::StoreValues values;
    contents_.push_back(Contents(values));
    for (int moves : {40, 420, 12, 380, 150, 3}) {
      auto opened = SqliteStore::Open(kFile, engine::StoreReporter(), engine::StoreSettings{disk.vfs(), saving});
      if (!opened) throw std::runtime_error("the store did not open: " + opened.error().reason);
      for (const GameWrite& write : player.Launch(moves)) {
        size_t before = disk.changes();
        opened->store->SetInt(write.key, write.value);
        opened->store->Settle();
        writes_.push_back({before, disk.changes()});
        values.insert_or_assign(write.key, write.value);
        contents_.push_back(Contents(values));
      }
    }
    history_ = disk.history();
    for (size_t i = 0; i < history_.size(); ++i)
      if (history_[i].kind == DiskOp::Kind::Sync) syncs_.push_back(i);
  }

  const std::vector<DiskOp>& history() const { return history_; }
  const std::vector<size_t>& syncs() const { return syncs_; }
  size_t writes() const { return writes_.size(); }
  // The store's contents after the first `n` writes.
  const std::string& ContentsAfter(size_t n) const { return contents_[n]; }

  // Writes that a power cut after `cut` changes must keep: those acknowledged
  // before the last sync that happened.
  size_t Durable(size_t cut) const {
    size_t lastSync = 0;
    bool synced = false;
    for (size_t s : syncs_)
      if (s < cut) lastSync = s, synced = true;
    size_t n = 0;
    while (synced && n < writes_.size() && writes_[n].after <= lastSync) ++n;
    return n;
  }
  // Writes that had begun by then: none after these can be on the disk.
  size_t Begun(size_t cut) const {
    size_t n = 0;
    while (n < writes_.size() && writes_[n].before < cut) ++n;
    return n;
  }

 private:
  std::vector<DiskOp> history_;
  std::vector<size_t> syncs_;
  std::vector<Acknowledged> writes_;
  std::vector<std::string> contents_;
};

std::string IntegrityVerdict(const std::string& vfs) {
  sqlite3* db = nullptr;
  std::string verdict = "could not open";
  if (sqlite3_open_v2(kFile.c_str(), &db, SQLITE_OPEN_READWRITE, vfs.c_str()) == SQLITE_OK) {
    // Leave the files as found: no copy of the log into the file on closing.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else
      verdict = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return verdict;
}

struct Cut {
  size_t at;
  Unsynced fate;
};

const char* FateName(Unsynced fate) {
  switch (fate) {
    case Unsynced::Lost: return "unsynced writes lost";
    case Unsynced::SomeSectors: return "some unsynced sectors kept";
    case Unsynced::Kept: return "unsynced writes kept";
  }
  return "";
}

// What the store holds after the cut; empty when it holds what it should.
std::string Verify(const RecordedRun& run, MemoryDisk& disk, const DiskFiles& left, const Cut& cut) {
  if (left.count(kFile)) {  // unless the cut came before the file was made
    disk.Restart(left);
    std::string verdict = IntegrityVerdict(disk.vfs());
    if (verdict != "ok") return "integrity check: " + verdict;
  }

  disk.Restart(left);
  engine::DebugLog log;
  auto opened = SqliteStore::Open(kFile, engine::StoreReporter(&log), disk.vfs());
  if (!opened) return "the store did not open: " + opened.error().reason;
  if (!opened->notes.empty()) return "opening noted: " + opened->notes.front();

  size_t durable = run.Durable(cut.at), begun = run.Begun(cut.at);
  const std::string found = Contents(opened->store->values());
  size_t held = begun + 1;
  for (size_t n = durable; n <= begun; ++n)
    if (run.ContentsAfter(n) == found) held = n;
  if (held > begun)
    return "holds no state the game was in between its write " + std::to_string(durable) + " and " +
           std::to_string(begun) + ": " + found;

  // The store goes on from there, and what it saves lasts.
  opened->store->SetInt("AfterTheCut", int32_t(cut.at));
  if (!opened->store->unsaved().empty()) return "the first write after the cut was not saved";
  opened->store.reset();
  auto reopened = SqliteStore::Open(kFile, engine::StoreReporter(&log), disk.vfs());
  if (!reopened) return "the store did not open again: " + reopened.error().reason;
  if (reopened->store->GetInt("AfterTheCut", -1) != int32_t(cut.at)) return "the write after the cut was lost";
  if (!log.lines().empty()) return "the store reported: " + log.lines().front();
  return "";
}

class PowerCut : public ::testing::TestWithParam<engine::StoreSaving> {};
INSTANTIATE_TEST_SUITE_P(Both, PowerCut, ::testing::ValuesIn(kSavings), SavingName);

TEST_P(PowerCut, TheStoreAlwaysOpensWholeWithTheWritesUpToOneOfThem) {
  MemoryDisk disk("truckgame-power-cuts");
  const RecordedRun run(disk, GetParam());
  ASSERT_GE(run.syncs().size(), 8u) << "the run should copy its log into the file several times";

  std::mt19937_64 random(kSeed);
  auto pick = [&](size_t below) { return std::uniform_int_distribution<size_t>(0, below - 1)(random); };
  const size_t trials = Trials();
  size_t failures = 0;
  for (size_t trial = 0; trial < trials; ++trial) {
    Cut cut{0, Unsynced(pick(3))};
    if (trial % 2 == 0) {
      cut.at = pick(run.history().size() + 1);
    } else {  // around a sync, where the log is copied into the file
      size_t sync = run.syncs()[pick(run.syncs().size())];
      cut.at = std::min(run.history().size(), sync + pick(24) - std::min<size_t>(sync, 12));
    }
    DiskFiles left = AfterPowerCut({}, run.history(), cut.at, cut.fate, random);
    std::string fault = Verify(run, disk, left, cut);
    if (fault.empty()) continue;
    if (++failures <= 5)
      ADD_FAILURE() << "cut after change " << cut.at << " of " << run.history().size() << " ("
                    << FateName(cut.fate) << "): " << fault;
  }
  EXPECT_EQ(failures, 0u) << "of " << trials << " power cuts over " << run.writes() << " writes";
}

}  // namespace
}  // namespace storetest
