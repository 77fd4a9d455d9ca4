#include "platform/ads/DeviceTimeline.h"

namespace engine::ads {

namespace {
// Latencies and frame times are sums of doubles (0.5 s is 30 frames of 1/60 s);
// a job due within this much of the target counts as due.
constexpr double kTolerance = 1e-9;
}  // namespace

DeviceTimeline::DeviceTimeline(TimelineThread where) : where_(where) {
  if (where_ == TimelineThread::Own) thread_ = std::thread([this] { Run(); });
}

DeviceTimeline::~DeviceTimeline() { Stop(); }

void DeviceTimeline::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Jobs hold ads and callbacks of the game; they go here, on the caller's
  // thread, not on the network's.
  std::multimap<std::pair<double, uint64_t>, std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(jobs_);
}

void DeviceTimeline::After(double delay, std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (stop_) return;
  jobs_.emplace(std::make_pair(now_ + (delay > 0 ? delay : 0), nextTicket_++), std::move(job));
}

void DeviceTimeline::Advance(double seconds) {
  std::unique_lock lock(mutex_);
  if (stop_) return;
  if (seconds > 0) target_ += seconds;
  if (where_ == TimelineThread::Caller) return RunDueJobs(lock);
  // Most frames have nothing due. The thread is idle between passes, so time
  // moves on here without waking it: a hand-off to another core and back
  // every frame cost more than the frame itself.
  if (!HasDueJob()) {
    now_ = target_;
    return;
  }
  uint64_t pass = ++requested_;
  wake_.notify_all();
  done_.wait(lock, [&] { return finished_ >= pass || stop_; });
}

double DeviceTimeline::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

size_t DeviceTimeline::pendingJobs() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

uint64_t DeviceTimeline::handOffs() const {
  std::lock_guard lock(mutex_);
  return requested_;
}

bool DeviceTimeline::HasDueJob() const {
  return !jobs_.empty() && jobs_.begin()->first.first <= target_ + kTolerance;
}

bool DeviceTimeline::TakeDueJob(std::function<void()>& job) {
  if (!HasDueJob()) return false;
  auto first = jobs_.begin();
  if (first->first.first > now_) now_ = first->first.first;
  job = std::move(first->second);
  jobs_.erase(first);
  return true;
}

void DeviceTimeline::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || finished_ < requested_; });
    if (stop_) return;
    uint64_t pass = requested_;
    RunDueJobs(lock);
    finished_ = pass;
    done_.notify_all();
  }
}

void DeviceTimeline::RunDueJobs(std::unique_lock<std::mutex>& lock) {
  std::function<void()> job;
  while (!stop_ && TakeDueJob(job)) {
    lock.unlock();
    job();
    job = nullptr;  // released here, before the main thread goes on
    lock.lock();
  }
  now_ = target_;
}

}  // namespace engine::ads
