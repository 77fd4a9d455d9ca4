#pragma once
// A network's own thread, kept in lockstep with the device's time.
//
// Work is scheduled a number of seconds of device time ahead (After). The
// runtime moves device time on through World::TickDevice; Advance() hands the
// new time to the thread, which runs every job that has come due, in order of
// due time (ties in the order they were scheduled), and Advance() returns only
// when it has. So the thread really runs beside the game, yet the same script
// gives the same order of events every time: nothing it does overlaps a frame.
//
// After() may be called from either thread. Jobs that a job schedules with no
// delay run in the same pass.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine::ads {

class DeviceTimeline {
 public:
  DeviceTimeline();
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
  std::thread::id threadId() const { return thread_.get_id(); }
  size_t pendingJobs() const;

 private:
  void Run();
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
  std::thread thread_;
};

}  // namespace engine::ads
