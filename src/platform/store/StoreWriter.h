#pragma once
// Saving values into an open store file: every value given goes in one
// transaction, so that they are in the file together or not at all, with the
// number of the last write among them (kWrittenTable). It owns the
// connection, so that whoever holds it may go on trying to save after the
// store that opened it has closed (SavesBeforeExit), or from a thread of the
// store's own (StoreSavingThread).
//
// A writer can also stand for a file that could not be made yet (a fresh
// data folder on a full disk): it makes the file, and its folder, at the
// first save that finds room, and saves into it from then on.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Expected.h"
#include "platform/store/SqliteStoreFile.h"

namespace engine {

class StoreWriter {
 public:
  // Takes the connection of a store file that OpenStoreFile set up for writing.
  static Expected<std::unique_ptr<StoreWriter>, StoreFailure> For(SqliteConnection db);
  // For the store file `file` that is not there yet, through `vfs`.
  static std::unique_ptr<StoreWriter> Later(std::filesystem::path file, StoreVfs vfs);

  // The number of the last write among the values of the saves that follow.
  void NumberSaves(uint64_t lastWrite) { lastWrite_ = lastWrite; }

  // Writes every value of `values`; on a failure none of them is in the file.
  Expected<void, StoreFailure> Save(const StoreValues& values);

 private:
  StoreWriter() = default;
  Expected<void, StoreFailure> Connect();
  Expected<void, StoreFailure> Prepare();
  Expected<void, StoreFailure> Step(sqlite3_stmt* statement);
  Expected<void, StoreFailure> WriteNumber(bool& madeTable);

  std::filesystem::path file_;  // a writer made Later: the file to make
  StoreVfs vfs_;
  uint64_t lastWrite_ = 0;
  SqliteConnection db_;
  // Declared after db_ so that they are finalized before it closes.
  SqliteStatement begin_, upsert_, commit_, rollback_, written_;
};

}  // namespace engine
