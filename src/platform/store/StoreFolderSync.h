#pragma once
// Saving the progress store's folder somewhere slower than the file system
// the store writes to (the browser's IndexedDB under the web build's memory
// file system), after the frames that wrote. One save runs at a time; writes
// made while one runs ask for one more, which starts as soon as it is done
// and takes every write since: never more than one waits. A save that fails
// is tried again some frames later, so a full or refused storage is not asked
// every frame.
//
// The store's writes are on the file system at once (SqliteStore); what this
// adds is that a write is kept by the browser too once the save after its
// frame is done, so that a reload or a closed tab keeps it.

#include <cstdint>
#include <functional>

namespace engine {

class StoreFolderSync {
 public:
  // Frames to wait before trying again after a failed save: about 2 s.
  static constexpr int kRetryFrames = 120;

  // `start` begins one save; whoever runs it calls Finished when it ends.
  explicit StoreFolderSync(std::function<void()> start) : start_(std::move(start)) {}

  // The store wrote (or its folder changed some other way).
  void Wrote() { written_ = true; }
  // A frame is over: a save begins if it wrote (or one waits for a retry).
  void AfterFrame();
  // The save that ran is done; `saved`: it reached the storage.
  void Finished(bool saved);

  bool saving() const { return saving_; }
  bool waiting() const { return waiting_; }
  int64_t started() const { return started_; }

 private:
  void Start();

  std::function<void()> start_;
  bool written_ = false;  // since the last save began
  bool saving_ = false;
  bool waiting_ = false;  // one more save is asked for after the running one
  int retryIn_ = 0;       // frames until a failed save is tried again; 0: none due
  int64_t started_ = 0;
};

}  // namespace engine
