// The store on a healthy file: what it keeps, what the file holds, and how it
// behaves when the disk refuses a write.

#include <limits>
#include <map>
#include <string>

#include "StoreTestSupport.h"
#include "platform/store/SqliteStore.h"

namespace storetest {
namespace {

using engine::SqliteStore;
using engine::StoreOpening;
using Outcome = engine::StoreOpening::Outcome;

class SqliteStoreTest : public EachSaving {};
INSTANTIATE_TEST_SUITE_P(Both, SqliteStoreTest, ::testing::ValuesIn(kSavings), SavingName);

TEST_P(SqliteStoreTest, ValuesSurviveClosingAndReopening) {
  {
    auto opening = Open();
    ASSERT_EQ(opening.outcome, Outcome::Opened);
    opening.store->SetInt("Cash", 1000);
    opening.store->SetInt("Mode", 3);
    opening.store->SetInt("Cash", 3500);  // the later write wins
    opening.store->SetInt("Sound", 0);
  }
  auto reopened = Open();
  ASSERT_EQ(reopened.outcome, Outcome::Opened);
  EXPECT_EQ(reopened.store->GetInt("Cash"), 3500);
  EXPECT_EQ(reopened.store->GetInt("Mode"), 3);
  EXPECT_TRUE(reopened.store->HasKey("Sound"));
  EXPECT_EQ(reopened.store->GetInt("Sound", 7), 0);
  EXPECT_FALSE(reopened.store->HasKey("Bus"));
  EXPECT_EQ(reopened.store->GetInt("Bus", 7), 7);
  EXPECT_TRUE(reopened.report.empty());
}

TEST_F(StoreTest, InMemoryCopyAndFileAgreeAfterEveryWrite) {
  auto opening = Open();
  auto& store = AsSqlite(opening);
  const std::pair<const char*, int32_t> writes[] = {{"Cash", 1000}, {"Bus", 2}, {"Cash", 0}, {"Arcade_lvl4", 1}};
  for (auto [key, value] : writes) {
    store.SetInt(key, value);
    // Read from the files on disk while the store is open: committed, not
    // merely buffered in this process.
    std::map<std::string, int64_t> expected(store.values().begin(), store.values().end());
    EXPECT_EQ(FileRows(File()), expected) << "after " << key << " = " << value;
  }
  EXPECT_TRUE(store.unsaved().empty());
}

// A store that saves on its own thread has every write in its file once the
// thread has caught up, while its own copy served the reads all along.
TEST_F(StoreTest, TheStoresThreadSavesEveryWriteIntoTheFile) {
  settings_.saving = engine::StoreSaving::OnItsOwnThread;
  auto opening = Open();
  auto& store = AsSqlite(opening);
  ASSERT_TRUE(store.savesOnItsOwnThread());
  std::map<std::string, int64_t> expected;
  for (int i = 0; i < 200; ++i) {
    std::string key = "Key" + std::to_string(i % 7);
    store.SetInt(key, i);
    expected[key] = i;
    EXPECT_EQ(store.GetInt(key), i);
    if (i % 50 == 49) {
      store.Settle();
      EXPECT_EQ(FileRows(File()), expected) << "after write " << i;
      // Everything it held is in the file: the write log is empty again.
      EXPECT_EQ(fs::file_size(File().string() + "-writes"), 0u) << "after write " << i;
    }
  }
  EXPECT_TRUE(store.unsaved().empty());
}

int64_t PageSize(const fs::path& file) {
  sqlite3* db = nullptr;
  int64_t size = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      size = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return size;
}

// Every write puts the page it changed into the log: a new file takes the
// smallest pages. A file made with bigger ones keeps them (changing them would
// mean rewriting the file) and is used as before.
TEST_F(StoreTest, ANewFileTakesSmallPagesAndAnOlderFileKeepsItsOwn) {
  Open().store->SetInt("Cash", 1);
  EXPECT_EQ(PageSize(File()), 512);

  ScratchDir older("truckgame-store");
  fs::path olderFile = older.path() / engine::kProgressFileName;
  ExecSql(olderFile,
          "PRAGMA page_size=4096; PRAGMA journal_mode=WAL;"
          " CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
          " INSERT INTO progress VALUES ('Cash', 5)");
  {
    auto opening = engine::OpenProgressStore(older.path(), &log_);
    ASSERT_EQ(opening.outcome, Outcome::Opened);
    EXPECT_EQ(opening.store->GetInt("Cash"), 5);
    opening.store->SetInt("Cash", 6);
  }
  EXPECT_EQ(PageSize(olderFile), 4096);
  EXPECT_EQ(FileRows(olderFile), (std::map<std::string, int64_t>{{"Cash", 6}}));
}

TEST_P(SqliteStoreTest, KeysAreStoredVerbatim) {
  const std::string keys[] = {
      "O'Brien",
      "\"quoted\"",
      "x'); DROP TABLE progress; --",
      "Cash\", 99); DELETE FROM progress; --",
      "?1",
      "%s%n",
      "",
      std::string("nul\0inside", 10),
      "Stra\xc3\x9f" "e",
      "Cash",
      "cash",  // keys are case-sensitive
  };
  {
    auto opening = Open();
    int32_t value = 1;
    for (auto& key : keys) opening.store->SetInt(key, value++);
  }
  auto reopened = Open();
  auto rows = FileRows(File());
  EXPECT_EQ(rows.size(), std::size(keys));
  int32_t value = 1;
  for (auto& key : keys) {
    EXPECT_EQ(reopened.store->GetInt(key), value) << key;
    EXPECT_EQ(rows[key], value) << key;
    ++value;
  }
}

TEST_P(SqliteStoreTest, Int32LimitsRoundTrip) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  {
    auto opening = Open();
    opening.store->SetInt("Min", kMin);
    opening.store->SetInt("Max", kMax);
    opening.store->SetInt("MinusOne", -1);
  }
  auto reopened = Open();
  EXPECT_EQ(reopened.store->GetInt("Min"), kMin);
  EXPECT_EQ(reopened.store->GetInt("Max"), kMax);
  EXPECT_EQ(reopened.store->GetInt("MinusOne"), -1);
  EXPECT_TRUE(reopened.report.empty());
}

TEST_F(StoreTest, RowsThatAreNotInt32AreSkippedWithOneLineAndKept) {
  Open();  // creates the file
  ExecSql(File(),
          "INSERT INTO progress VALUES ('Cash', 7), ('Text', 'abc'), ('Real', 1.5), ('Blob', x'01'),"
          " ('Above', 2147483648), ('Below', -2147483649), ('Max', 2147483647)");
  auto opening = Open();
  ASSERT_EQ(opening.outcome, Outcome::Opened);
  EXPECT_EQ(opening.store->GetInt("Cash"), 7);
  EXPECT_EQ(opening.store->GetInt("Max"), 2147483647);
  for (auto key : {"Text", "Real", "Blob", "Above", "Below"}) {
    EXPECT_FALSE(opening.store->HasKey(key)) << key;
    EXPECT_EQ(opening.store->GetInt(key), 0) << key;
  }
  ASSERT_EQ(opening.report.size(), 1u);
  EXPECT_NE(opening.report[0].find("skipped 5 rows"), std::string::npos) << opening.report[0];
  EXPECT_TRUE(log_.Contains(opening.report[0]));

  // Still in the file, until the game writes the key itself.
  opening.store->SetInt("Above", 3);
  auto rows = FileRows(File());
  EXPECT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows["Above"], 3);
}

TEST_F(StoreTest, EmptyFileIsAStoreNeverWritten) {
  // What a first launch killed between creating the file and its first write leaves.
  WriteBytes(File(), "");
  {
    auto opening = Open();
    EXPECT_EQ(opening.outcome, Outcome::Opened);
    EXPECT_TRUE(opening.report.empty());
    opening.store->SetInt("firsttime", 1);
  }
  EXPECT_EQ(Open().store->GetInt("firsttime"), 1);
  EXPECT_FALSE(fs::exists(dir_.path() / "progress.db.broken-1"));
}

TEST_P(SqliteStoreTest, RefusedWritesStayInMemoryAreReportedOnceAndCatchUpLater) {
  auto opening = Open();
  auto& store = AsSqlite(opening);
  store.SetInt("Cash", 1000);
  store.Settle();
  {
    RefusedWrites diskFull;
    store.SetInt("Bus2", 1);
    store.SetInt("Cash", 3000);
    store.SetInt("Mode", 4);
    EXPECT_EQ(store.GetInt("Cash"), 3000);
    EXPECT_EQ(store.GetInt("Bus2"), 1);
    EXPECT_EQ(store.unsaved().size(), 3u);
  }
  EXPECT_EQ(FileRows(File()), (std::map<std::string, int64_t>{{"Cash", 1000}}));  // none reached it
  EXPECT_EQ(CountLinesContaining(log_, "could not save"), 1u);

  store.SetInt("Sound", 1);  // the disk takes writes again: everything unsaved goes with it
  EXPECT_TRUE(store.unsaved().empty());
  store.Settle();
  EXPECT_TRUE(log_.Contains("progress store: " + engine::QuotedForReport(File().string()) +
                            " takes writes again: the 3 values that waited are saved"));
  EXPECT_EQ(FileRows(File()), (std::map<std::string, int64_t>{{"Cash", 3000}, {"Bus2", 1}, {"Mode", 4}, {"Sound", 1}}));
  EXPECT_EQ(CountLinesContaining(log_, "could not save"), 1u);
}

}  // namespace
}  // namespace storetest
