#pragma once
// The game's progress store on disk: one SQLite file in write-ahead-log mode
// with synchronous=NORMAL, holding the table progress(key TEXT primary key,
// value INTEGER).
//
// Every value is read into memory when the store opens and reads are served
// from there. Every SetInt is its own transaction, committed before SetInt
// returns: the value is then in the log, and a process killed right after
// keeps it (a power cut may lose the last writes, never the file's
// consistency). Keys only ever reach SQLite as bound parameters.
//
// A write that fails (disk full, file made read-only) keeps the value in
// memory for the run, is reported once, and is tried again, together with every
// other unsaved key, on each later write, so the file catches up as soon as the
// disk allows it. The store is used from the main thread only.
//
// Opening is OpenProgressStore's business (folder, broken files, fallback);
// SqliteStore::Open only opens one file and says why it could not.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/store/ProgressStore.h"
#include "platform/store/SqliteStoreFile.h"
#include "platform/store/StoreReporter.h"

namespace engine {

class SqliteStore : public ProgressStore {
 public:
  struct Opening {
    std::unique_ptr<SqliteStore> store;    // null when the file cannot be used
    std::optional<StoreFailure> failure;   // why not
    std::vector<std::string> notes;        // worth reporting, though the store opened
  };
  static Opening Open(const std::filesystem::path& file, StoreReporter reporter, const StoreVfs& vfs = {});

  // Makes a last quiet attempt at unsaved values (the debug log may be gone by
  // now), then closes the file.
  ~SqliteStore() override;

  // The in-memory copy that reads are served from.
  const StoreValues& values() const { return values_; }
  const std::filesystem::path& file() const { return file_; }
  // Keys whose latest value is not yet in the file.
  const std::set<std::string, std::less<>>& unsaved() const { return unsaved_; }

 protected:
  std::optional<int32_t> Read(std::string_view key) const override;
  void Write(std::string_view key, int32_t value) override;

 private:
  SqliteStore(std::filesystem::path file, StoreFile opened, StoreReporter reporter);
  std::optional<StoreFailure> Prepare();
  // Writes every unsaved key in one transaction; the failure comes back.
  std::optional<StoreFailure> SaveUnsaved();
  std::optional<StoreFailure> Step(sqlite3_stmt* statement);

  std::filesystem::path file_;
  StoreReporter reporter_;
  SqliteConnection db_;
  // Declared after db_ so that they are finalized before it closes.
  SqliteStatement begin_, upsert_, commit_, rollback_;
  StoreValues values_;
  std::set<std::string, std::less<>> unsaved_;
  bool reportedWriteFailure_ = false;
};

}  // namespace engine
