#pragma once
// A network's own thread, kept in lockstep with the device's time.
//
// Work is scheduled a number of seconds of device time ahead (After). The
// runtime moves device time on through World::TickDevice; Advance() hands the
// new time to the thread, which runs every job that has come due, in order of
// due time (ties in the order they were scheduled), and Advance() returns only
// when it has. So the thread really runs beside the game, yet the same script
// gives the same order of events every time: nothing it does overlaps a frame.
// A step of time with nothing due does not wake the thread at all.
//
// After() may be called from either thread. Jobs that a job schedules with no
// delay run in the same pass.
//
// A build without threads (the web build: a browser page runs threads only
// with special headers) runs the jobs on the thread that calls Advance()
// instead, at the same points of the frame and in the same order, so a play
// script gives the same transcript there too.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/engine/Threads.h"

namespace engine::ads {

// Where a timeline's jobs run.
enum class TimelineThread {
  Own,     // a thread of the timeline's own
  Caller,  // the thread that calls Advance, within that call
};

inline constexpr TimelineThread kTimelineThread = kHasThreads ? TimelineThread::Own : TimelineThread::Caller;

class DeviceTimeline {
 public:
  explicit DeviceTimeline(TimelineThread where = kTimelineThread);
  ~DeviceTimeline();
  DeviceTimeline(const DeviceTimeline&) = delete;
  DeviceTimeline& operator=(const DeviceTimeline&) = delete;

  // Runs `job` on the timeline's thread `delay` seconds of device time from now.
  void After(double delay, std::function<void()> job);
  // Moves device time on by `seconds` and waits until every job due by then ran.
  void Advance(double seconds);
  // Ends the thread; jobs not yet due are dropped. Called by the destructor.
  void Stop();

  // Device time as the timeline sees it (the due time of the running job while
  // one runs).
  double now() const;
  // The thread its jobs run on: its own, or (Caller) the one that made it.
  std::thread::id threadId() const { return where_ == TimelineThread::Own ? thread_.get_id() : creator_; }
  size_t pendingJobs() const;
  // How many times Advance has woken the thread (Own) and waited for it.
  uint64_t handOffs() const;

 private:
  void Run();
  // Runs every job due by target_, in order; the mutex is held on entry and
  // exit, and released while a job runs.
  void RunDueJobs(std::unique_lock<std::mutex>& lock);
  bool HasDueJob() const;                       // with the mutex held
  bool TakeDueJob(std::function<void()>& job);  // with the mutex held

  mutable std::mutex mutex_;
  std::condition_variable wake_;   // the thread: there is a new target time, or stop
  std::condition_variable done_;   // Advance: the thread has caught up
  std::multimap<std::pair<double, uint64_t>, std::function<void()>> jobs_;
  uint64_t nextTicket_ = 0;
  double now_ = 0;
  double target_ = 0;
  uint64_t requested_ = 0;  // passes asked for by Advance
  uint64_t finished_ = 0;   // passes the thread has finished
  bool stop_ = false;
  const TimelineThread where_;
  const std::thread::id creator_ = std::this_thread::get_id();
  std::thread thread_;  // Own only
};

}  // namespace engine::ads
