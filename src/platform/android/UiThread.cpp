#include "platform/android/UiThread.h"

namespace engine::android {

UiThread::UiThread(UiThreadRuns where) : where_(where) {
  if (where_ == UiThreadRuns::Own) thread_ = std::thread([this] { Run(); });
}

UiThread::~UiThread() {
  if (where_ == UiThreadRuns::Caller) {
    AwaitIdle();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void UiThread::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  wake_.notify_all();
}

void UiThread::AwaitIdle() {
  std::unique_lock lock(mutex_);
  if (where_ == UiThreadRuns::Caller) {
    // A step that waits for the UI thread (none does) would find it busy.
    if (!running_) RunQueued(lock);
    return;
  }
  idle_.wait(lock, [&] { return queue_.empty() && !running_; });
}

void UiThread::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to run
    RunQueued(lock);
  }
}

void UiThread::RunQueued(std::unique_lock<std::mutex>& lock) {
  while (!queue_.empty()) {
    auto work = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    lock.unlock();
    try {
      work();
    } catch (...) {
      // One failing step is dropped; the UI thread goes on with the next, so a
      // bad toast can never stop every later one.
    }
    work = nullptr;
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

}  // namespace engine::android
