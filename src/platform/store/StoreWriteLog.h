#pragma once
// The store's write log: "<store>-writes", beside the store file. A store
// that saves on a thread of its own (StoreSettings.h) puts each write here
// before SetInt returns, with one write call into the operating system's
// file cache (a killed process keeps it), and its thread then saves the
// write into the SQLite file, where it can take its time: a checkpoint that
// syncs the disk waits for no frame.
//
// Each write is one record: its number (SqliteStoreFile.h), the values it
// holds (the value written and any that waited to be saved with it), and a
// checksum. What the log holds is read against the store file's own last
// number: only an unbroken run of records numbered after it counts, so that a
// record the file holds already is never played over a later write, and a
// record that a power cut damaged, lost or brought back from before the log
// was cleared ends the run. The store is thus always left at the state after
// one of its writes. Once the file holds every write of the log, the log is
// cleared.
//
// The log goes through the same SQLite file layer (VFS) as the store file,
// so that the tests' disk in memory sees its writes too. Append and Clear
// may be called from different threads.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/store/SqliteStoreFile.h"
#include "platform/store/StoreFiles.h"

struct sqlite3_vfs;

namespace engine {

struct LoggedWrite {
  uint64_t number = 0;
  StoreValues values;
};

// What a log holds that counts: the writes after a number, in order, and
// where they end (what lies beyond, a damaged or stale tail, is written over).
struct LogContents {
  std::vector<LoggedWrite> writes;
  int64_t end = 0;
};

class StoreWriteLog {
 public:
  // The log of the store file `store`, as ReadAfter found it (`found`: its
  // writes and their end; none for a log read by no one yet).
  StoreWriteLog(const std::filesystem::path& store, const StoreVfs& vfs, const LogContents& found = {});
  ~StoreWriteLog();
  StoreWriteLog(const StoreWriteLog&) = delete;
  StoreWriteLog& operator=(const StoreWriteLog&) = delete;

  // Adds `write` at the end, making the log (not its folder) if it is not
  // there. The failure comes back, and then the log reads as before.
  std::optional<StoreFailure> Append(const LoggedWrite& write);
  // Empties the log, if every write it holds is numbered `upTo` or below.
  void ClearUpTo(uint64_t upTo);
  // Cuts off what lies beyond the writes that count (a record a power cut
  // damaged, and whatever followed it), for good, before anything is added:
  // a later write numbered as one of those must never be read with them.
  void CutTail();

  // The writes of the log of `store` numbered after `after`, in order.
  static LogContents ReadAfter(const std::filesystem::path& store, const StoreVfs& vfs, uint64_t after);

 // A file opened through the file layer.
  struct OpenedFile;

 private:
  std::optional<StoreFailure> OpenFile(bool create);

  std::mutex mutex_;
  std::filesystem::path file_;
  sqlite3_vfs* vfs_;
  std::unique_ptr<OpenedFile> open_;  // null until the log is first used
  int64_t end_ = 0;                   // where the next record goes
  uint64_t lastAppended_;
};

}  // namespace engine
