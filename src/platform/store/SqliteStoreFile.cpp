#include "platform/store/SqliteStoreFile.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/store/StoreReporter.h"

namespace engine {
namespace {

// A second copy of the game (or a backup tool) may hold a lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

// Every write appends the page it changed to the log: the game's few dozen
// keys fit in a few pages of the smallest size, and a write of 536 bytes
// instead of 4120 (the default page) takes a third less time.
constexpr const char* kSmallPages = "PRAGMA page_size=512";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL"
    ") WITHOUT ROWID";

StoreTrouble TroubleOf(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return StoreTrouble::Broken;
    // The file, its folder or its disk refuses writing: no fault of the file.
    case SQLITE_READONLY:
      return StoreTrouble::ReadOnly;
    case SQLITE_FULL:
      return StoreTrouble::NoRoom;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreTrouble::InUse;
    default:
      return StoreTrouble::Unavailable;
  }
}

StoreFailure SqliteFailure(sqlite3* db, int code) {
  // SQLite could not make the log beside the file: its folder is read-only.
  if (code == SQLITE_READONLY_DIRECTORY) return {StoreTrouble::ReadOnly, "its folder cannot be written"};
  return {TroubleOf(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

StoreFailure Broken(std::string reason) { return {StoreTrouble::Broken, std::move(reason)}; }

bool CanRead(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// SQLite says only that it could not open the file, or that it opened it for
// reading only. Whether the file is there but forbidden to us decides between
// reading what it holds, keeping it aside and leaving it for the next launch.
StoreFailure AccessFailure(const std::filesystem::path& file, StoreFailure fromSqlite) {
  int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return fromSqlite;
  }
  int error = errno;
  if (error != EACCES && error != EPERM && error != EROFS) return fromSqlite;
  if (!CanRead(file)) return Broken("no permission to read and write it");
  return {StoreTrouble::ReadOnly, error == EROFS ? "its disk is mounted read-only" : "no permission to write it"};
}

// Runs `sql` and hands every result row to `onRow`; the first failure comes back.
template <typename OnRow>
std::optional<StoreFailure> Query(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc != SQLITE_OK) return SqliteFailure(db, rc);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
  if (rc != SQLITE_DONE) return SqliteFailure(db, rc);
  return std::nullopt;
}

std::optional<StoreFailure> Exec(sqlite3* db, const char* sql) {
  return Query(db, sql, [](sqlite3_stmt*) {});
}

std::string TextColumn(sqlite3_stmt* statement, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

std::optional<StoreFailure> UseWriteAheadLog(sqlite3* db) {
  std::string mode;
  if (auto failure = Query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = TextColumn(s, 0); }))
    return failure;
  // The store's promise rests on the log: a commit that survives a killed
  // process without a sync per write. Where the log cannot be kept, the file
  // is left alone and the store reports why.
  if (strcasecmp(mode.c_str(), "wal") != 0)
    return StoreFailure{StoreTrouble::Unavailable, "could not switch to write-ahead logging (mode " + mode + ")"};
  return Exec(db, "PRAGMA synchronous=NORMAL");
}

std::optional<StoreFailure> CheckIntegrity(sqlite3* db) {
  std::string verdict;
  auto failure = Query(db, "PRAGMA integrity_check", [&](sqlite3_stmt* s) {
    if (verdict.empty()) verdict = TextColumn(s, 0);
  });
  if (failure) return failure;
  if (verdict != "ok") return Broken("integrity check failed: " + verdict);
  return std::nullopt;
}

enum class TableContents { Empty, HasTables };

// Our table is progress(key TEXT primary key, value INTEGER). A file without
// any table is a store that was never written. Other tables beside ours are
// left alone, so that a later game version may add some.
std::optional<StoreFailure> ExamineSchema(sqlite3* db, TableContents& schema) {
  int objects = 0;
  if (auto failure = Query(db, "SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s) {
        objects = sqlite3_column_int(s, 0);
      }))
    return failure;
  schema = objects == 0 ? TableContents::Empty : TableContents::HasTables;
  if (schema == TableContents::Empty) return std::nullopt;

  std::string shape;
  if (auto failure = Query(db, "SELECT name, upper(type), pk FROM pragma_table_info('progress') ORDER BY cid",
                           [&](sqlite3_stmt* s) {
                             shape += TextColumn(s, 0) + " " + TextColumn(s, 1) +
                                      (sqlite3_column_int(s, 2) ? " key" : "") + ";";
                           }))
    return failure;
  if (shape.empty()) return Broken("another schema: it has no progress table");
  if (shape != "key TEXT key;value INTEGER;") return Broken("another schema: its progress table is not key to integer");
  return std::nullopt;
}

bool IsStorable(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
  sqlite3_int64 value = sqlite3_column_int64(row, 1);
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

std::string SkippedNote(const std::filesystem::path& file, const std::vector<std::string>& keys) {
  return "skipped " + std::to_string(keys.size()) + (keys.size() == 1 ? " row" : " rows") + " of " +
         QuotedForReport(file.string()) + " whose value is not a 32-bit integer (" + FirstFewForReport(keys) +
         "); they stay in the file";
}

// Rows that the game could not have written (text, real or out-of-range
// values) are left out of the run but stay in the file: they are not ours to
// throw away, and a write of the same key replaces them anyway.
std::optional<StoreFailure> ReadValues(const std::filesystem::path& file, sqlite3* db, StoreFile& out) {
  std::vector<std::string> skipped;
  auto failure = Query(db, "SELECT key, value FROM progress", [&](sqlite3_stmt* row) {
    if (IsStorable(row))
      out.values.insert_or_assign(TextColumn(row, 0), int32_t(sqlite3_column_int64(row, 1)));
    else
      skipped.push_back(sqlite3_column_type(row, 0) == SQLITE_NULL ? "NULL" : QuotedForReport(TextColumn(row, 0)));
  });
  if (failure) return failure;
  if (!skipped.empty()) out.notes.push_back(SkippedNote(file, skipped));
  return std::nullopt;
}

// The number of the last write the file holds: 0 in a file from before writes
// were numbered, which has no table for it.
std::optional<StoreFailure> ReadLastWrite(sqlite3* db, StoreFile& out) {
  const std::string table = kWrittenTable;
  bool numbered = false;
  if (auto failure = Query(db, ("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '" + table + "'").c_str(),
                           [&](sqlite3_stmt*) { numbered = true; }))
    return failure;
  if (!numbered) return std::nullopt;
  sqlite3_int64 last = 0;
  auto failure = Query(db, ("SELECT last_write FROM " + table + " WHERE id = 1").c_str(),
                       [&](sqlite3_stmt* row) { last = sqlite3_column_int64(row, 0); });
  if (failure) return Broken("another schema: its table of written numbers is not ours (" + failure->reason + ")");
  out.lastWrite = last > 0 ? uint64_t(last) : 0;
  return std::nullopt;
}

std::optional<StoreFailure> Connect(const std::filesystem::path& file, const StoreVfs& vfs, SqliteConnection& db) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           vfs.empty() ? nullptr : vfs.c_str());
  db.reset(raw);
  if (rc != SQLITE_OK) {
    auto failure = SqliteFailure(raw, rc);
    return (rc & 0xff) == SQLITE_CANTOPEN ? AccessFailure(file, failure) : failure;
  }
  if (sqlite3_db_readonly(raw, "main") == 1)
    return AccessFailure(file, {StoreTrouble::Unavailable, "it can only be opened for reading"});
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // The game is the file's only user while it runs. Holding the lock for the
  // whole run spares every write its lock calls, and keeps the log's index in
  // our own memory instead of a shared file; a second copy of the game finds
  // the store busy and plays from memory rather than writing between our writes.
  if (auto failure = Exec(raw, "PRAGMA locking_mode=EXCLUSIVE")) return failure;
  // Until the file has passed its checks, closing must not fold its log into
  // it (or delete the log): a file that fails is kept aside as it was found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return std::nullopt;
}

// Nothing is written before this point, so a broken file is never altered.
std::optional<StoreFailure> Accept(sqlite3* db, TableContents schema, StoreFileUse use) {
  if (use == StoreFileUse::ReadOnly) return std::nullopt;
  // Only a file never written takes a page size; one written before keeps its own.
  if (schema == TableContents::Empty)
    if (auto failure = Exec(db, kSmallPages)) return failure;
  if (auto failure = UseWriteAheadLog(db)) return failure;
  if (schema == TableContents::Empty)
    if (auto failure = Exec(db, kCreateTable)) return failure;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return std::nullopt;
}

}  // namespace

StoreFile OpenStoreFile(const std::filesystem::path& file, const StoreVfs& vfs, StoreFileUse use,
                        const std::filesystem::path& reportedAs) {
  StoreFile out;
  TableContents schema = TableContents::Empty;
  out.failure = Connect(file, vfs, out.db);
  if (!out.failure) out.failure = CheckIntegrity(out.db.get());
  if (!out.failure) out.failure = ExamineSchema(out.db.get(), schema);
  if (!out.failure) out.failure = Accept(out.db.get(), schema, use);
  // A file never written has no table to read yet (unless Accept just made it).
  if (!out.failure && (schema == TableContents::HasTables || use == StoreFileUse::ReadWrite))
    out.failure = ReadValues(reportedAs.empty() ? file : reportedAs, out.db.get(), out);
  if (!out.failure && schema == TableContents::HasTables) out.failure = ReadLastWrite(out.db.get(), out);
  if (out.failure) {
    out.db.reset();
    out.values.clear();
    out.notes.clear();
    out.lastWrite = 0;
  }
  return out;
}

}  // namespace engine
