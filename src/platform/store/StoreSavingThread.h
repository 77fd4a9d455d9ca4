#pragma once
// The thread of a store that saves on a thread of its own (StoreSettings.h):
// it takes the writes that SetInt has put in the write log and saves them
// into the SQLite file, every write that waits in one transaction, with the
// number of the last. SQLite's checkpoints, which copy its log into the file
// and sync the disk, thus happen here too, where no frame waits for them.
// Once the file holds every write the log holds, the log is cleared.
//
// A save that fails (the disk is full) leaves the writes waiting: they are
// safe in the write log, and are tried again at the next write, when the
// store is asked to retry (RetryPending), and now and then by themselves,
// less often each time. What the thread has to say goes to the store, which
// reports it on the main thread (its debug log belongs there).

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/StoreWriteLog.h"
#include "platform/store/StoreWriter.h"

namespace engine {

class StoreSavingThread {
 public:
  // What the thread leaves when it stops: its writer, and the values of the
  // writes it could not save (with the number of the last and why not).
  struct Left {
    std::unique_ptr<StoreWriter> writer;
    StoreValues values;
    uint64_t lastWrite = 0;
    std::optional<StoreFailure> failure;
  };

  // Starts the thread, which takes over `writer`; null when no thread can be
  // had (a browser page), and `writer` stays with the caller.
  static std::unique_ptr<StoreSavingThread> Start(std::filesystem::path file, std::unique_ptr<StoreWriter>& writer,
                                                  StoreWriteLog& log);
  ~StoreSavingThread();
  StoreSavingThread(const StoreSavingThread&) = delete;
  StoreSavingThread& operator=(const StoreSavingThread&) = delete;

  // A write that is in the write log, to be saved into the file.
  void Take(LoggedWrite write);
  // Saves that failed are tried again now.
  void TryAgain();
  // Waits until the thread has tried to save every write taken (and tried
  // again, if asked) since it was last settled: for tests and benchmarks,
  // which look at the files.
  void Settle();
  // The lines the thread has to report, oldest first.
  std::vector<std::string> TakeReports();
  // A last try, then the thread ends.
  Left Stop();

 private:
  StoreSavingThread(std::filesystem::path file, std::unique_ptr<StoreWriter> writer, StoreWriteLog& log);
  void Run();
  // With the lock held: saves what waits, letting go of the lock meanwhile.
  void SaveWaiting(std::unique_lock<std::mutex>& lock);

  const std::filesystem::path file_;
  std::unique_ptr<StoreWriter> writer_;
  StoreWriteLog& log_;

  // The thread's own: the values of the writes it took and has not saved
  // yet (the latest of each key), and the number of the last of them. It
  // gathers them without the lock, so that SetInt never waits for it.
  StoreValues pending_;
  uint64_t pendingLast_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_, tried_;
  std::vector<LoggedWrite> arrived_;  // taken, not yet gathered by the thread
  std::vector<std::string> reports_;
  std::optional<StoreFailure> failure_;  // of the last try; none after a success
  uint64_t asked_ = 0;   // how many tries were asked for (a write taken, a retry)
  uint64_t triedUpTo_ = 0;  // the asks that the last finished try covered
  bool stopping_ = false;
  bool finished_ = false;  // the thread has made its last try
  std::thread thread_;
};

}  // namespace engine
