#pragma once
// Saving values into an open store file: every value given goes in one
// transaction, so that they are in the file together or not at all. It owns
// the connection, so that whoever holds it may go on trying to save after the
// store that opened it has closed (SavesBeforeExit).

#include <memory>

#include "platform/engine/Expected.h"
#include "platform/store/SqliteStoreFile.h"

namespace engine {

class StoreWriter {
 public:
  // Takes the connection of a store file that OpenStoreFile set up for writing.
  static Expected<std::unique_ptr<StoreWriter>, StoreFailure> For(SqliteConnection db);

  // Writes every value of `values`; on a failure none of them is in the file.
  Expected<void, StoreFailure> Save(const StoreValues& values);

 private:
  explicit StoreWriter(SqliteConnection db) : db_(std::move(db)) {}
  Expected<void, StoreFailure> Prepare();
  Expected<void, StoreFailure> Step(sqlite3_stmt* statement);

  SqliteConnection db_;
  // Declared after db_ so that they are finalized before it closes.
  SqliteStatement begin_, upsert_, commit_, rollback_;
};

}  // namespace engine
