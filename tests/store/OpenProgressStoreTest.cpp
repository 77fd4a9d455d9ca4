// Opening the store in whatever state the data folder is in: broken files are
// kept aside and replaced, good ones that cannot be written are loaded and
// played from memory, folders that cannot hold a store leave the game on a
// store in memory, and nothing is ever deleted or overwritten.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "StoreTestSupport.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreWriteLog.h"

namespace storetest {
namespace {

using Outcome = engine::StoreOpening::Outcome;

// A real store, written and closed by the game's own code.
void MakeRealStore(const fs::path& file, int keys = 3) {
  auto opening = engine::OpenProgressStore(file.parent_path(), nullptr);
  for (int i = 0; i < keys; ++i) opening.store->SetInt("Arcade_lvl" + std::to_string(i), i);
}

std::string Garbage() {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += "not a store, just text " + std::to_string(i) + "\n";
  return bytes;
}

struct BrokenKind {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* reason;    // part of the report line
  bool needsPermissions; // only refused where file modes apply to the test
};

const BrokenKind kBrokenKinds[] = {
    {"Garbage", [](const fs::path& file) { WriteBytes(file, Garbage()); }, "not a database", false},
    {"Truncated",
     [](const fs::path& file) {
       MakeRealStore(file, 300);
       fs::resize_file(file, fs::file_size(file) / 2 + 100);
     },
     "malformed", false},
    {"AnotherSchema",
     [](const fs::path& file) {
       ExecSql(file, "CREATE TABLE scores (name TEXT, points REAL); INSERT INTO scores VALUES ('Cash', 1.5)");
     },
     "no progress table", false},
    {"EmptyTableOfAnotherShape",
     [](const fs::path& file) { ExecSql(file, "CREATE TABLE progress (id INTEGER PRIMARY KEY, data BLOB)"); },
     "not key to integer", false},
    {"FailingIntegrityCheck",
     [](const fs::path& file) {
       MakeRealStore(file);
       // The header's count of free pages no longer matches the file: every
       // row still reads, only the integrity check notices.
       std::string bytes = ReadBytes(file);
       bytes[39] = 3;
       WriteBytes(file, bytes);
     },
     "integrity check failed", false},
    {"Unreadable",
     [](const fs::path& file) {
       MakeRealStore(file);
       fs::permissions(file, fs::perms::none);
     },
     "no permission", true},
    // Read-only, but no store: kept aside all the same (the folder allows it).
    {"ReadOnlyGarbage",
     [](const fs::path& file) {
       WriteBytes(file, Garbage());
       fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
     },
     "not a database", true},
};

class BrokenStoreTest : public StoreTest, public ::testing::WithParamInterface<BrokenKind> {};

TEST_P(BrokenStoreTest, IsKeptAsideWithItsBytesAndReplacedByAFreshStore) {
  const BrokenKind& kind = GetParam();
  if (kind.needsPermissions) SkipUnlessPermissionsBite();
  kind.make(File());
  // Read with the test's rights, whatever the case took away from the player.
  const fs::perms mode = fs::status(File()).permissions();
  fs::permissions(File(), fs::perms::owner_read, fs::perm_options::add);
  const std::string original = ReadBytes(File());
  fs::permissions(File(), mode);
  ASSERT_FALSE(original.empty());

  engine::StoreOpening opening;
  {
    WithoutPermissionOverride asAPlayer;
    opening = Open();
  }
  ASSERT_EQ(opening.outcome, Outcome::ReplacedBroken);
  const fs::path kept = dir_.path() / "progress.db.broken-1";
  EXPECT_EQ(opening.keptAside, kept);
  fs::permissions(kept, fs::perms::owner_read, fs::perm_options::add);
  EXPECT_TRUE(ReadBytes(kept) == original) << "the kept file differs from the broken one";

  ASSERT_EQ(opening.report.size(), 1u);
  const std::string& line = opening.report[0];
  EXPECT_NE(line.find(kind.reason), std::string::npos) << line;
  EXPECT_NE(line.find("progress.db.broken-1"), std::string::npos) << line;
  EXPECT_TRUE(log_.Contains(line));

  // The fresh store is a working one, in the usual place.
  EXPECT_FALSE(opening.store->HasKey("Arcade_lvl1"));
  opening.store->SetInt("Cash", 2500);
  opening.store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened.outcome, Outcome::Opened);
  EXPECT_EQ(reopened.store->GetInt("Cash"), 2500);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenStoreTest, ::testing::ValuesIn(kBrokenKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, CompanionFilesMoveAlongWithABrokenStore) {
  WriteBytes(File(), Garbage());
  WriteBytes(dir_.path() / "progress.db-wal", "old log");
  WriteBytes(dir_.path() / "progress.db-shm", "old index");
  WriteBytes(dir_.path() / "progress.db-writes", "old writes");
  auto opening = Open();
  ASSERT_EQ(opening.outcome, Outcome::ReplacedBroken);
  EXPECT_TRUE(ReadBytes(dir_.path() / "progress.db.broken-1") == Garbage());
  EXPECT_EQ(ReadBytes(dir_.path() / "progress.db.broken-1-wal"), "old log");
  // The store's own write log belongs to that file: played over a fresh one,
  // it would bring back a part of its progress out of its place.
  EXPECT_EQ(ReadBytes(dir_.path() / "progress.db.broken-1-writes"), "old writes");
  EXPECT_FALSE(fs::exists(dir_.path() / "progress.db-writes"));
  // The shared-memory file is only an index that SQLite rebuilds from the log
  // on every first open, so it moves along but its bytes are not data.
  EXPECT_TRUE(fs::exists(dir_.path() / "progress.db.broken-1-shm"));
  EXPECT_NE(ReadBytes(dir_.path() / "progress.db-wal"), "old log");
  opening.store->SetInt("Cash", 5);
  EXPECT_EQ(FileRows(File()).at("Cash"), 5);
}

TEST_F(StoreTest, KeptStoresAreNeverOverwritten) {
  WriteBytes(dir_.path() / "progress.db.broken-1", "first");
  WriteBytes(dir_.path() / "progress.db.broken-2-wal", "second's log");
  WriteBytes(File(), Garbage());

  auto opening = Open();
  ASSERT_EQ(opening.outcome, Outcome::ReplacedBroken);
  EXPECT_EQ(opening.keptAside, dir_.path() / "progress.db.broken-3");
  EXPECT_EQ(ReadBytes(dir_.path() / "progress.db.broken-1"), "first");
  EXPECT_EQ(ReadBytes(dir_.path() / "progress.db.broken-2-wal"), "second's log");
  EXPECT_FALSE(fs::exists(dir_.path() / "progress.db.broken-2"));
  EXPECT_TRUE(ReadBytes(dir_.path() / "progress.db.broken-3") == Garbage());
}

TEST_F(StoreTest, MissingDataFolderIsCreated) {
  fs::path nested = dir_.path() / "share" / "truckgame";
  {
    auto opening = engine::OpenProgressStore(nested, &log_);
    ASSERT_EQ(opening.outcome, Outcome::Opened);
    EXPECT_EQ(opening.file, nested / "progress.db");
    opening.store->SetInt("Cash", 1);
  }
  EXPECT_EQ(FileRows(nested / "progress.db").at("Cash"), 1);
}

// The running game holds its store. A second copy on the same folder plays
// from memory instead of writing between the first one's writes, and leaves
// the file as the first copy keeps it.
TEST_F(StoreTest, ASecondCopyOfTheGameFindsTheStoreBusyAndPlaysFromMemory) {
  auto first = Open();
  ASSERT_EQ(first.outcome, Outcome::Opened);
  first.store->SetInt("Cash", 100);

  auto second = Open();
  EXPECT_EQ(second.outcome, Outcome::InMemory);
  ASSERT_EQ(second.report.size(), 1u);
  EXPECT_NE(second.report[0].find("left untouched for the next launch"), std::string::npos) << second.report[0];
  second.store->SetInt("Cash", 5);

  first.store->SetInt("Bus", 2);
  EXPECT_EQ(FileRows(File()), (std::map<std::string, int64_t>{{"Cash", 100}, {"Bus", 2}}));
  EXPECT_FALSE(fs::exists(dir_.path() / "progress.db.broken-1"));
}

std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

// Every file of a folder with its bytes, read with the test's own rights.
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : Entries(dir)) files[name] = ReadBytes(dir / name);
  return files;
}

using Values = std::map<std::string, int32_t, std::less<>>;

const Values kProgress = {{"Cash", 3500}, {"Bus", 2}, {"Arcade_lvl4", 1}, {"Mode", 3}};

void MakeStoreClosed(const fs::path& dataDir) {
  auto opening = engine::OpenProgressStore(dataDir, nullptr);
  for (auto& [key, value] : kProgress) opening.store->SetInt(key, value);
}

// The last writes only in the log, as a game killed in play leaves them.
void MakeStoreKilled(const fs::path& dataDir) {
  WriteAndGetKilled(dataDir, {kProgress.begin(), kProgress.end()});
  if (!fs::exists(dataDir / "progress.db-wal")) throw std::runtime_error("the killed run left no log");
}

// The same of a game that saved on its store's own thread: its last writes
// only in the store's write log (write 4, after the three in the file).
void MakeStoreKilledOnItsThread(const fs::path& dataDir) {
  auto last = std::prev(kProgress.end());
  {
    auto opening = engine::OpenProgressStore(dataDir, nullptr);
    for (auto it = kProgress.begin(); it != last; ++it) opening.store->SetInt(it->first, it->second);
  }
  engine::StoreWriteLog(dataDir / "progress.db", {}).Append({4, {{last->first, last->second}}});
}

constexpr auto kReadOnlyFile = fs::perms::owner_read | fs::perms::group_read;
constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;

struct ReadOnlyPlace {
  const char* name;
  std::function<void(const fs::path& dataDir)> make;  // the store, and what is made read-only
  const char* reason;
};

const ReadOnlyPlace kReadOnlyPlaces[] = {
    {"File",
     [](const fs::path& d) {
       MakeStoreClosed(d);
       fs::permissions(d / "progress.db", kReadOnlyFile);
     },
     "no permission to write it"},
    {"FileWithTheLogOfAKilledRun",
     [](const fs::path& d) {
       MakeStoreKilled(d);
       fs::permissions(d / "progress.db", kReadOnlyFile);
       fs::permissions(d / "progress.db-wal", kReadOnlyFile);
     },
     "no permission to write it"},
    {"Folder",
     [](const fs::path& d) {
       MakeStoreClosed(d);
       fs::permissions(d, kReadOnlyFolder);
     },
     "its folder cannot be written"},
    {"FolderAndFile",
     [](const fs::path& d) {
       MakeStoreClosed(d);
       fs::permissions(d / "progress.db", kReadOnlyFile);
       fs::permissions(d, kReadOnlyFolder);
     },
     "no permission to write it"},
    {"FolderAndFileWithTheLogOfAKilledRun",
     [](const fs::path& d) {
       MakeStoreKilled(d);
       fs::permissions(d / "progress.db", kReadOnlyFile);
       fs::permissions(d / "progress.db-wal", kReadOnlyFile);
       fs::permissions(d, kReadOnlyFolder);
     },
     "no permission to write it"},
    {"FolderAndFileWithTheWriteLogOfAKilledRun",
     [](const fs::path& d) {
       MakeStoreKilledOnItsThread(d);
       for (const char* name : {"progress.db", "progress.db-wal", "progress.db-writes"})
         if (fs::exists(d / name)) fs::permissions(d / name, kReadOnlyFile);
       fs::permissions(d, kReadOnlyFolder);
     },
     "no permission to write it"},
};

class ReadOnlyStoreTest : public StoreTest, public ::testing::WithParamInterface<ReadOnlyPlace> {
 protected:
  engine::StoreOpening OpenAsAPlayer() {
    WithoutPermissionOverride asAPlayer;
    return engine::OpenProgressStore(dataDir_, &log_);
  }
  fs::path dataDir_ = dir_.path() / "data";
};

TEST_P(ReadOnlyStoreTest, IsLoadedLeftAsItIsAndPlayedFromMemoryWithOneLineThatSaysSo) {
  SkipUnlessPermissionsBite();
  GetParam().make(dataDir_);
  const auto before = Contents(dataDir_);

  auto opening = OpenAsAPlayer();
  ASSERT_EQ(opening.outcome, Outcome::LoadedReadOnly) << (opening.report.empty() ? "" : opening.report[0]);
  auto* store = dynamic_cast<engine::MemoryStore*>(opening.store.get());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->values(), kProgress);
  ASSERT_EQ(opening.report.size(), 1u);
  const std::string& line = opening.report[0];
  EXPECT_NE(line.find("\"" + File().parent_path().string() + "/data/progress.db\" can be read but not written (" +
                      GetParam().reason + ")"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("cannot be saved"), std::string::npos) << line;
  EXPECT_TRUE(log_.Contains(line));

  // The game plays on from memory; said once, not at every write.
  store->SetInt("Cash", 4500);
  store->SetInt("Bus3", 1);
  EXPECT_EQ(store->GetInt("Cash"), 4500);
  EXPECT_EQ(log_.lines().size(), 1u);
  opening.store.reset();

  // Not a byte changed, nothing moved aside or left beside the store.
  EXPECT_EQ(Contents(dataDir_), before);
  auto again = OpenAsAPlayer();
  EXPECT_EQ(again.outcome, Outcome::LoadedReadOnly);
  EXPECT_EQ(again.store->GetInt("Cash"), 3500);
}

INSTANTIATE_TEST_SUITE_P(ReadOnly, ReadOnlyStoreTest, ::testing::ValuesIn(kReadOnlyPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnusableFolder {
  const char* name;
  // Prepares the temp folder and returns the data folder to open.
  std::function<fs::path(const fs::path& temp)> make;
  const char* reason;
  bool needsPermissions;
};

const UnusableFolder kUnusableFolders[] = {
    {"ReadOnlyFolder",
     [](const fs::path& temp) {
       fs::path dir = temp / "data";
       fs::create_directory(dir);
       fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
       return dir;
     },
     "could not create", true},
    {"BrokenStoreInReadOnlyFolder",
     [](const fs::path& temp) {
       fs::path dir = temp / "data";
       fs::create_directory(dir);
       WriteBytes(dir / "progress.db", Garbage());
       fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
       return dir;
     },
     "could not keep it aside", true},
    {"FolderIsAFile",
     [](const fs::path& temp) {
       WriteBytes(temp / "data", "a file where the folder should be");
       return temp / "data";
     },
     "could not create the data folder", false},
    {"StoreIsAFolder",
     [](const fs::path& temp) {
       fs::create_directories(temp / "data" / "progress.db");
       return temp / "data";
     },
     "left untouched", false},
    {"NoFolderKnown", [](const fs::path&) { return fs::path(); }, "no data folder is known", false},
};

class UnusableFolderTest : public StoreTest, public ::testing::WithParamInterface<UnusableFolder> {};

TEST_P(UnusableFolderTest, FallsBackToAStoreInMemory) {
  const UnusableFolder& kind = GetParam();
  if (kind.needsPermissions) SkipUnlessPermissionsBite();
  fs::path dataDir = kind.make(dir_.path());
  const auto before = Entries(dataDir);

  engine::StoreOpening opening;
  {
    WithoutPermissionOverride asAPlayer;
    opening = engine::OpenProgressStore(dataDir, &log_);
  }
  ASSERT_EQ(opening.outcome, Outcome::InMemory);
  EXPECT_NE(dynamic_cast<engine::MemoryStore*>(opening.store.get()), nullptr);
  ASSERT_EQ(opening.report.size(), 1u);
  EXPECT_NE(opening.report[0].find(kind.reason), std::string::npos) << opening.report[0];
  EXPECT_NE(opening.report[0].find("in memory for this run only"), std::string::npos) << opening.report[0];
  EXPECT_TRUE(log_.Contains(opening.report[0]));

  opening.store->SetInt("Cash", 1000);
  EXPECT_EQ(opening.store->GetInt("Cash"), 1000);
  EXPECT_TRUE(opening.keptAside.empty());
  EXPECT_EQ(Entries(dataDir), before);  // nothing moved, made or deleted there
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableFolderTest, ::testing::ValuesIn(kUnusableFolders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace storetest
