#pragma once
// The game's progress store on disk: one SQLite file in write-ahead-log mode
// with synchronous=NORMAL, holding the table progress(key TEXT primary key,
// value INTEGER).
//
// Every value is read into memory when the store opens and reads are served
// from there. Every SetInt is its own transaction, committed before SetInt
// returns: the value is then in the log, and a process killed right after
// keeps it (a power cut may lose the writes since the last sync, never the
// file's consistency). Keys only ever reach SQLite as bound parameters.
//
// A write that fails (disk full, file made read-only) keeps the value in
// memory for the run and is reported once. Saving it, together with every
// other unsaved value, is tried again at each later write and whenever the
// engine calls RetryPending (at scene loads), so the file catches up as soon as
// the disk allows it, with a line that says so. Values still unsaved when the
// store closes are counted and named on stderr, and SavesBeforeExit goes on
// trying until the process ends. The store is used from the main thread only.
//
// Opening is OpenProgressStore's business (folder, broken files, fallback);
// SqliteStore::Open only opens one file and says why it could not.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Expected.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SqliteStoreFile.h"
#include "platform/store/StoreReporter.h"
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
                                             const StoreVfs& vfs = {});

  // Tries once more to save what is unsaved. What still is goes on stderr (the
  // debug log may be gone by now) and to SavesBeforeExit.
  ~SqliteStore() override;

  void RetryPending() override;

  // The in-memory copy that reads are served from.
  const StoreValues& values() const { return values_; }
  const std::filesystem::path& file() const { return file_; }
  // The values not yet in the file, by key.
  const StoreValues& unsaved() const { return unsaved_; }

 protected:
  std::optional<int32_t> Read(std::string_view key) const override;
  void Write(std::string_view key, int32_t value) override;

 private:
  SqliteStore(std::filesystem::path file, StoreReporter reporter, std::unique_ptr<StoreWriter> writer,
              StoreValues values);
  // Saves every unsaved value in one transaction; after failures, a success
  // says so, counting the `waited` values that had waited.
  Expected<void, StoreFailure> SaveUnsaved(size_t waited);

  std::filesystem::path file_;
  StoreReporter reporter_;
  std::unique_ptr<StoreWriter> writer_;
  StoreValues values_;
  StoreValues unsaved_;
  bool failing_ = false;  // a failure was reported, and no save has succeeded since
};

}  // namespace engine
