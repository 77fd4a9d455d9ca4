#include "platform/store/StoreWriter.h"

namespace engine {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO progress (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

}  // namespace

std::unique_ptr<StoreWriter> StoreWriter::For(SqliteConnection db, std::optional<StoreFailure>& failure) {
  std::unique_ptr<StoreWriter> writer(new StoreWriter(std::move(db)));
  failure = writer->Prepare();
  if (failure) writer.reset();
  return writer;
}

std::optional<StoreFailure> StoreWriter::Prepare() {
  auto prepare = [&](const char* sql, SqliteStatement& into) -> std::optional<StoreFailure> {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    into.reset(raw);
    if (rc != SQLITE_OK) return StoreFailure{StoreTrouble::Unavailable, sqlite3_errmsg(db_.get())};
    return std::nullopt;
  };
  // IMMEDIATE: the transaction is for writing from its start. The store holds
  // the file's lock for the whole run, so no one else can take it between.
  if (auto failure = prepare("BEGIN IMMEDIATE", begin_)) return failure;
  if (auto failure = prepare(kUpsert, upsert_)) return failure;
  if (auto failure = prepare("COMMIT", commit_)) return failure;
  return prepare("ROLLBACK", rollback_);
}

std::optional<StoreFailure> StoreWriter::Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    sqlite3_reset(statement);
    return std::nullopt;
  }
  StoreFailure failure{StoreTrouble::Unavailable, sqlite3_errmsg(db_.get())};
  sqlite3_reset(statement);
  return failure;
}

std::optional<StoreFailure> StoreWriter::Save(const StoreValues& values) {
  auto failure = Step(begin_.get());
  for (auto it = values.begin(); !failure && it != values.end(); ++it) {
    sqlite3_bind_text(upsert_.get(), 1, it->first.data(), int(it->first.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, it->second);
    failure = Step(upsert_.get());
    sqlite3_clear_bindings(upsert_.get());
  }
  if (!failure) failure = Step(commit_.get());
  if (failure) {
    // A failed commit may leave the transaction open; SQLite may also have
    // rolled it back by itself already.
    if (!sqlite3_get_autocommit(db_.get())) Step(rollback_.get());
  }
  return failure;
}

}  // namespace engine
