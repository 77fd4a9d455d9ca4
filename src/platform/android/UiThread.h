#pragma once
// The activity's UI thread: runs the callables handed to it one after another,
// in order, on a thread of its own.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::android {

class UiThread {
 public:
  UiThread();
  ~UiThread();  // runs what is queued, then ends
  UiThread(const UiThread&) = delete;
  UiThread& operator=(const UiThread&) = delete;

  void Post(std::function<void()> work);
  // Waits until everything posted so far has run.
  void AwaitIdle();
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine::android
