#pragma once
// Runs timed sequences and scheduled calls for the world (frame step 6).
//
// Waiting entries sit in two heaps, one per clock, ordered by their end time;
// entries that end in the same frame resume in the order in which they began
// waiting, so runs are reproducible. Stopping a sequence marks its entry; one
// that stops itself (a step deactivating its own object) is dropped as soon as
// that step returns.

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"

namespace engine {

class Behaviour;

class SequenceRunner {
 public:
  using ErrorSink = std::function<void(const Behaviour&, const std::string& what)>;

  SequenceRunner(const Time& time, ErrorSink onError);
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Takes `sequence` for `owner` and runs its first step now.
  void Start(Behaviour& owner, Sequence sequence);
  // Calls `call` after `seconds` of scaled time, unless `owner` is destroyed first.
  void Schedule(Behaviour& owner, std::function<void()> call, double seconds);
  // Ends every sequence of `owner` (scheduled calls stay).
  void StopSequences(const Behaviour& owner);
  // Ends every sequence and cancels every scheduled call of `owner`.
  void CancelAll(const Behaviour& owner);

  // Resumes the sequences whose wait is over, then runs the scheduled calls due.
  void RunDue();

  int runningSequences() const { return liveSequences_; }
  int pendingCalls() const;

  // Called by the awaiter of a wait.
  void Suspend(int slot, double seconds, WaitClock clock);

 private:
  struct Entry {
    Sequence::Handle handle;
    Behaviour* owner = nullptr;
    uint32_t generation = 0;
    bool running = false;
    bool cancelled = false;
  };
  struct Pending {
    double end;
    uint64_t ticket;
    int64_t frame;  // frame in which the wait began
    int slot;
    uint32_t generation;
    bool operator>(const Pending& o) const { return end != o.end ? end > o.end : ticket > o.ticket; }
  };
  struct Call {
    Behaviour* owner;
    std::shared_ptr<detail::Lifetime> ownerLife;
    std::function<void()> call;
    double end;
    uint64_t ticket;
    int64_t frame;
    bool cancelled = false;
    bool operator>(const Call& o) const { return end != o.end ? end > o.end : ticket > o.ticket; }
  };
  using PendingHeap = std::priority_queue<Pending, std::vector<Pending>, std::greater<>>;

  static bool EndsLater(const std::shared_ptr<Call>& a, const std::shared_ptr<Call>& b) { return *a > *b; }
  void Resume(int slot);
  void Release(int slot);
  void PopDue(PendingHeap& heap, double now, double tolerance, std::vector<Pending>& out);

  const Time& time_;
  ErrorSink onError_;
  std::vector<Entry> entries_;
  std::vector<int> freeSlots_;
  PendingHeap scaled_, real_;
  std::unordered_map<const Behaviour*, std::vector<int>> slotsByOwner_;
  std::vector<std::shared_ptr<Call>> calls_;  // a heap, earliest end first
  uint64_t nextTicket_ = 0;
  int liveSequences_ = 0;
};

}  // namespace engine
