#include "platform/store/StoreWriter.h"

namespace engine {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO progress (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

}  // namespace

Expected<std::unique_ptr<StoreWriter>, StoreFailure> StoreWriter::For(SqliteConnection db) {
  std::unique_ptr<StoreWriter> writer(new StoreWriter(std::move(db)));
  if (auto prepared = writer->Prepare(); !prepared) return UnexpectedOf<StoreFailure>(std::move(prepared).error());
  return writer;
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

Expected<void, StoreFailure> StoreWriter::Save(const StoreValues& values) {
  auto stepped = Step(begin_.get());
  for (auto it = values.begin(); stepped && it != values.end(); ++it) {
    sqlite3_bind_text(upsert_.get(), 1, it->first.data(), int(it->first.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, it->second);
    stepped = Step(upsert_.get());
    sqlite3_clear_bindings(upsert_.get());
  }
  if (stepped) stepped = Step(commit_.get());
  if (!stepped) {
    // A failed commit may leave the transaction open; SQLite may also have
    // rolled it back by itself already.
    if (!sqlite3_get_autocommit(db_.get())) (void)Step(rollback_.get());
  }
  return stepped;
}

}  // namespace engine
