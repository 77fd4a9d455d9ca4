#pragma once
// The activity's UI thread: runs the callables handed to it one after another,
// in order, on a thread of its own.
//
// A build without threads (engine/Threads.h) runs them on the thread that
// waits for them, within AwaitIdle, in the same order: the toasts reach the
// screen at the same device tick either way.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/engine/Threads.h"

namespace engine::android {

// Where the UI thread's work runs.
enum class UiThreadRuns {
  Own,     // a thread of its own
  Caller,  // the thread that calls AwaitIdle (or the destructor), within that call
};
inline constexpr UiThreadRuns kUiThreadRuns = kHasThreads ? UiThreadRuns::Own : UiThreadRuns::Caller;

class UiThread {
 public:
  explicit UiThread(UiThreadRuns where = kUiThreadRuns);
  ~UiThread();  // runs what is queued, then ends
  UiThread(const UiThread&) = delete;
  UiThread& operator=(const UiThread&) = delete;

  void Post(std::function<void()> work);
  // Waits until everything posted so far has run (work posted meanwhile too).
  void AwaitIdle();
  // The thread the work runs on: its own, or (Caller) the one that made it.
  std::thread::id id() const { return where_ == UiThreadRuns::Own ? thread_.get_id() : creator_; }

 private:
  void Run();
  // Runs the queue until it is empty; the mutex is held on entry and exit,
  // and released while a step runs.
  void RunQueued(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  bool running_ = false;
  bool stop_ = false;
  const UiThreadRuns where_;
  const std::thread::id creator_ = std::this_thread::get_id();
  std::thread thread_;  // Own only
};

}  // namespace engine::android
