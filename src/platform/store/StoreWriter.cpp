#include "platform/store/StoreWriter.h"

#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO progress (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// One row: the number of the last write the file holds.
std::string CreateWrittenTable() {
  return std::string("CREATE TABLE IF NOT EXISTS ") + kWrittenTable +
         " (id INTEGER PRIMARY KEY CHECK (id = 1), last_write INTEGER NOT NULL)";
}

std::string UpsertWritten() {
  return std::string("INSERT INTO ") + kWrittenTable +
         " (id, last_write) VALUES (1, ?1) ON CONFLICT (id) DO UPDATE SET last_write = excluded.last_write";
}

}  // namespace

Expected<std::unique_ptr<StoreWriter>, StoreFailure> StoreWriter::For(SqliteConnection db) {
  std::unique_ptr<StoreWriter> writer(new StoreWriter);
  writer->db_ = std::move(db);
  if (auto prepared = writer->Prepare(); !prepared) return UnexpectedOf<StoreFailure>(std::move(prepared).error());
  return writer;
}

std::unique_ptr<StoreWriter> StoreWriter::Later(std::filesystem::path file, StoreVfs vfs) {
  std::unique_ptr<StoreWriter> writer(new StoreWriter);
  writer->file_ = std::move(file);
  writer->vfs_ = std::move(vfs);
  return writer;
}

Expected<void, StoreFailure> StoreWriter::Connect() {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return UnexpectedOf<StoreFailure>({StoreTrouble::Unavailable, ec.message()});
  StoreFile made = OpenStoreFile(file_, vfs_);
  if (made.failure) return UnexpectedOf<StoreFailure>(std::move(*made.failure));
  db_ = std::move(made.db);
  if (auto prepared = Prepare(); !prepared) {
    begin_.reset(), upsert_.reset(), commit_.reset(), rollback_.reset();
    db_.reset();
    return prepared;
  }
  return {};
}

Expected<void, StoreFailure> StoreWriter::Prepare() {
  auto prepare = [&](const char* sql, SqliteStatement& into) -> Expected<void, StoreFailure> {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    into.reset(raw);
    if (rc != SQLITE_OK)
      return UnexpectedOf<StoreFailure>({StoreTrouble::Unavailable, sqlite3_errmsg(db_.get())});
    return {};
  };
  // IMMEDIATE: the transaction is for writing from its start. The store holds
  // the file's lock for the whole run, so no one else can take it between.
  if (auto prepared = prepare("BEGIN IMMEDIATE", begin_); !prepared) return prepared;
  if (auto prepared = prepare(kUpsert, upsert_); !prepared) return prepared;
  if (auto prepared = prepare("COMMIT", commit_); !prepared) return prepared;
  return prepare("ROLLBACK", rollback_);
}

Expected<void, StoreFailure> StoreWriter::Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    sqlite3_reset(statement);
    return {};
  }
  StoreFailure failure{StoreTrouble::Unavailable, sqlite3_errmsg(db_.get())};
  sqlite3_reset(statement);
  return UnexpectedOf<StoreFailure>(std::move(failure));
}

// A file from before writes were numbered gets its table with the first save
// (inside its transaction), not when it opens: a full disk must not keep a
// good store from opening.
Expected<void, StoreFailure> StoreWriter::WriteNumber(bool& madeTable) {
  if (!written_) {
    madeTable = true;
    if (sqlite3_exec(db_.get(), CreateWrittenTable().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return UnexpectedOf<StoreFailure>({StoreTrouble::Unavailable, sqlite3_errmsg(db_.get())});
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), UpsertWritten().c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    written_.reset(raw);
    if (rc != SQLITE_OK) return UnexpectedOf<StoreFailure>({StoreTrouble::Unavailable, sqlite3_errmsg(db_.get())});
  }
  sqlite3_bind_int64(written_.get(), 1, sqlite3_int64(lastWrite_));
  return Step(written_.get());
}

Expected<void, StoreFailure> StoreWriter::Save(const StoreValues& values) {
  if (!db_)
    if (auto connected = Connect(); !connected) return connected;
  bool madeTable = false;
  auto stepped = Step(begin_.get());
  for (auto it = values.begin(); stepped && it != values.end(); ++it) {
    sqlite3_bind_text(upsert_.get(), 1, it->first.data(), int(it->first.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, it->second);
    stepped = Step(upsert_.get());
    sqlite3_clear_bindings(upsert_.get());
  }
  if (stepped) stepped = WriteNumber(madeTable);
  if (stepped) stepped = Step(commit_.get());
  if (!stepped) {
    // A failed commit may leave the transaction open; SQLite may also have
    // rolled it back by itself already.
    if (!sqlite3_get_autocommit(db_.get())) (void)Step(rollback_.get());
    // The table made in it went with it.
    if (madeTable) written_.reset();
  }
  return stepped;
}

}  // namespace engine
