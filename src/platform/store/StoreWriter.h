#pragma once
// Saving values into an open store file: every value given goes in one
// transaction, so that they are in the file together or not at all. It owns
// the connection, so that whoever holds it may go on trying to save after the
// store that opened it has closed (SavesBeforeExit).

#include <memory>
#include <optional>

#include "platform/store/SqliteStoreFile.h"

namespace engine {

class StoreWriter {
 public:
  // Takes the connection of a store file that OpenStoreFile set up for writing.
  static std::unique_ptr<StoreWriter> For(SqliteConnection db, std::optional<StoreFailure>& failure);

  // Writes every value of `values`; the failure comes back, and then none of
  // them is in the file.
  std::optional<StoreFailure> Save(const StoreValues& values);

 private:
  explicit StoreWriter(SqliteConnection db) : db_(std::move(db)) {}
  std::optional<StoreFailure> Prepare();
  std::optional<StoreFailure> Step(sqlite3_stmt* statement);

  SqliteConnection db_;
  // Declared after db_ so that they are finalized before it closes.
  SqliteStatement begin_, upsert_, commit_, rollback_;
};

}  // namespace engine
