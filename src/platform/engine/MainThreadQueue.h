#pragma once
// Callbacks that other threads (the ad networks) hand to the game. Post() may be
// called from any thread; the world drains the queue on the main thread at the
// start of each frame (frame step 2), in the order the callbacks were posted.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
  }

  // Runs everything posted so far. Callbacks posted while draining wait for the
  // next drain, so one frame never loops forever on a chatty thread.
  template <class Invoke>
  void Drain(Invoke&& invoke) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(queue_);
    }
    for (auto& callback : batch) invoke(callback);
  }

  size_t size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
