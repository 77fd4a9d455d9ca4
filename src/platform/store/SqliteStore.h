#pragma once
// The game's progress store on disk: one SQLite file in write-ahead-log mode
// with synchronous=NORMAL, holding the table progress(key TEXT primary key,
// value INTEGER).
//
// Every value is read into memory when the store opens and reads are served
// from there. Before SetInt returns, the write survives a killed process:
// saved into the file as a transaction of its own, or, for a store that
// saves on a thread of its own, put into its write log, which that thread
// then saves into the file (StoreSettings.h). A power cut may lose the writes
// since the file's last sync, never its consistency: the store opens at the
// state after one of its writes. Keys only ever reach SQLite as bound
// parameters.
//
// A write that fails (disk full, file made read-only) keeps the value in
// memory for the run and is reported once. Saving it, together with every
// other unsaved value, is tried again at each later write and whenever the
// engine calls RetryPending (at scene loads), so the file catches up as soon as
// the disk allows it, with a line that says so. Values still unsaved when the
// store closes are counted and named on stderr, and SavesBeforeExit goes on
// trying until the process ends. The store is used from the main thread only
// (its own thread, if any, is its business).
//
// Opening is OpenProgressStore's business (folder, broken files, fallback);
// SqliteStore::Open only opens one file and says why it could not.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Expected.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SqliteStoreFile.h"
#include "platform/store/StoreReporter.h"
#include "platform/store/StoreSettings.h"
#include "platform/store/StoreWriteLog.h"
#include "platform/store/StoreWriter.h"

namespace engine {

class SqliteStore : public ProgressStore {
 public:
  struct Opened {
    std::unique_ptr<SqliteStore> store;
    std::vector<std::string> notes;  // worth reporting, though the store opened
  };
  // The store, or why the file cannot be used.
  static Expected<Opened, StoreFailure> Open(const std::filesystem::path& file, StoreReporter reporter,
                                             const StoreSettings& settings);
  static Expected<Opened, StoreFailure> Open(const std::filesystem::path& file, StoreReporter reporter,
                                             const StoreVfs& vfs = {}) {
    return Open(file, reporter, StoreSettings{vfs});
  }
  // A store for `file`, which could not be made (its disk is full; the
  // opener has said so): its values wait in memory, and each later write
  // tries to make the file and save them all.
  static std::unique_ptr<SqliteStore> Awaiting(const std::filesystem::path& file, StoreReporter reporter,
                                               const StoreSettings& settings);

  // Tries once more to save what is unsaved. What still is goes on stderr (the
  // debug log may be gone by now) and to SavesBeforeExit.
  ~SqliteStore() override;

  void RetryPending() override;
  // Waits until a store that saves on a thread of its own has tried to save
  // every write so far into its file: for tests and benchmarks that look at
  // the files. At once for one that saves in the write.
  void Settle();

  // The in-memory copy that reads are served from.
  const StoreValues& values() const { return values_; }
  const std::filesystem::path& file() const { return file_; }
  // The values not yet safe from a killed process, by key.
  const StoreValues& unsaved() const { return unsaved_; }
  bool savesOnItsOwnThread() const;

  // How writes are kept before SetInt returns (SqliteStore.cpp).
  class Saving;

 protected:
  std::optional<int32_t> Read(std::string_view key) const override;
  void Write(std::string_view key, int32_t value) override;

 private:
  SqliteStore(std::filesystem::path file, StoreReporter reporter, std::unique_ptr<Saving> saving,
              StoreValues values);
  static std::unique_ptr<SqliteStore> Make(const std::filesystem::path& file, StoreReporter reporter,
                                           const StoreSettings& settings, std::unique_ptr<StoreWriter> writer,
                                           StoreValues values, uint64_t lastWrite, LogContents logged);
  // Saves every unsaved value at once; after failures, a success says so,
  // counting the `waited` values that had waited.
  Expected<void, StoreFailure> SaveUnsaved(size_t waited);
  // What the store's thread has to say, reported here on the main thread.
  void ReportFromThread();

  std::filesystem::path file_;
  StoreReporter reporter_;
  std::unique_ptr<Saving> saving_;
  StoreValues values_;
  StoreValues unsaved_;
  bool failing_ = false;  // a failure was reported, and no save has succeeded since
};

}  // namespace engine
