#include "platform/store/SqliteStore.h"

namespace engine {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO progress (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

}  // namespace

SqliteStore::Opening SqliteStore::Open(const std::filesystem::path& file, StoreReporter reporter,
                                       const StoreVfs& vfs) {
  StoreFile opened = OpenStoreFile(file, vfs);
  if (opened.failure) return {nullptr, opened.failure, {}};
  std::vector<std::string> notes = std::move(opened.notes);
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, std::move(opened), reporter));
  if (auto failure = store->Prepare()) return {nullptr, failure, {}};
  return {std::move(store), std::nullopt, std::move(notes)};
}

SqliteStore::SqliteStore(std::filesystem::path file, StoreFile opened, StoreReporter reporter)
    : file_(std::move(file)), reporter_(reporter), db_(std::move(opened.db)), values_(std::move(opened.values)) {}

SqliteStore::~SqliteStore() {
  if (!unsaved_.empty()) SaveUnsaved();
}

std::optional<StoreFailure> SqliteStore::Prepare() {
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

std::optional<int32_t> SqliteStore::Read(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SqliteStore::Write(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), value);
  unsaved_.emplace(key);
  auto failure = SaveUnsaved();
  if (!failure || reportedWriteFailure_) return;
  reportedWriteFailure_ = true;
  reporter_.Report("could not save " + QuotedForReport(key) + " to " + QuotedForReport(file_.string()) + " (" +
                   failure->reason + "); the value is kept in memory for this run and saving is tried again" +
                   " with every later write");
}

std::optional<StoreFailure> SqliteStore::Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    sqlite3_reset(statement);
    return std::nullopt;
  }
  StoreFailure failure{StoreTrouble::Unavailable, sqlite3_errmsg(db_.get())};
  sqlite3_reset(statement);
  return failure;
}

std::optional<StoreFailure> SqliteStore::SaveUnsaved() {
  auto failure = Step(begin_.get());
  for (auto it = unsaved_.begin(); !failure && it != unsaved_.end(); ++it) {
    sqlite3_bind_text(upsert_.get(), 1, it->data(), int(it->size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, values_.find(*it)->second);
    failure = Step(upsert_.get());
    sqlite3_clear_bindings(upsert_.get());
  }
  if (!failure) failure = Step(commit_.get());
  if (failure) {
    // A failed commit may leave the transaction open; SQLite may also have
    // rolled it back by itself already.
    if (!sqlite3_get_autocommit(db_.get())) Step(rollback_.get());
    return failure;
  }
  unsaved_.clear();
  return std::nullopt;
}

}  // namespace engine
