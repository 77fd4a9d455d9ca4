/*
 * Drives coroutines held in a table of reusable slots, and one-off calls held in a heap. Start
 * takes over the coroutine handle and resumes it at once; each wait it awaits reaches Suspend,
 * which queues the slot under its clock, and RunDue resumes whatever has fallen due. A slot's
 * generation rises on every release, so waits left behind by an earlier coroutine are recognised
 * and skipped. Tickets record the order in which waits and calls were queued.
 */
#include "platform/engine/SequenceRunner.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Behaviour.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
std::string Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

void Wait::await_suspend(Sequence::Handle h) const {
  h.promise().runner->Suspend(h.promise().slot, seconds, clock);
}

SequenceRunner::SequenceRunner(const Time& time, ErrorSink onError) : time_(time), onError_(std::move(onError)) {}

SequenceRunner::~SequenceRunner() {
  for (Entry& e : entries_)
    if (e.handle) e.handle.destroy();
}

void SequenceRunner::Start(Behaviour& owner, Sequence sequence) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = int(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.handle = handle;
  e.owner = &owner;
  e.running = false;
  e.cancelled = false;
  // Must be set before the first resume, because await_suspend reads both from the promise. The
  // coroutine starts suspended, so none of its body has run yet.
  handle.promise().runner = this;
  handle.promise().slot = slot;
  slotsByOwner_[&owner].push_back(slot);
  ++liveSequences_;
  Resume(slot);
}

void SequenceRunner::Suspend(int slot, double seconds, WaitClock clock) {
  Entry& e = entries_[slot];
  Pending p{0, nextTicket_++, time_.frameCount(), slot, e.generation};
  if (clock == WaitClock::Scaled) {
    p.end = time_.time() + seconds;
    scaled_.push(p);
  } else {
    p.end = time_.unscaledTime() + seconds;
    real_.push(p);
  }
}

void SequenceRunner::Resume(int slot) {
  entries_[slot].running = true;
  entries_[slot].handle.resume();
  // The step may have started other sequences: entries_ can have moved.
  Entry& e = entries_[slot];
  e.running = false;
  // A step that cancelled its own sequence may have queued a new wait before returning; Release
  // makes that wait stale. An exception is reported only if the sequence was not cancelled.
  if (e.handle.done() || e.cancelled) {
    if (auto failure = e.handle.promise().failure; failure && !e.cancelled)
      onError_(*e.owner, Describe(failure));
    Release(slot);
  }
}

void SequenceRunner::Release(int slot) {
  Entry& e = entries_[slot];
  e.handle.destroy();
  e.handle = {};
  if (auto it = slotsByOwner_.find(e.owner); it != slotsByOwner_.end()) {
    auto& slots = it->second;
    slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
    if (slots.empty()) slotsByOwner_.erase(it);
  }
  e.owner = nullptr;
  ++e.generation;  // invalidates the entry's pending waits
  freeSlots_.push_back(slot);
  --liveSequences_;
}

void SequenceRunner::StopSequences(const Behaviour& owner) {
  auto it = slotsByOwner_.find(&owner);
  if (it == slotsByOwner_.end()) return;
  // Copied because Release removes slots from the owner's list and erases the list once it is
  // empty.
  std::vector<int> slots = it->second;
  for (int slot : slots) {
    Entry& e = entries_[slot];
    // A coroutine cannot be destroyed while its own step is executing, so it is flagged and Resume
    // releases it afterwards.
    if (e.running)
      e.cancelled = true;  // dropped when its step returns
    else
      Release(slot);
  }
}

void SequenceRunner::CancelAll(const Behaviour& owner) {
  StopSequences(owner);
  // Only flagged, since removing calls here would disturb the heap; RunDue discards them when
  // their time comes.
  for (auto& call : calls_)
    if (call->owner == &owner) call->cancelled = true;
}

void SequenceRunner::Schedule(Behaviour& owner, std::function<void()> call, double seconds) {
  calls_.push_back(std::make_shared<Call>(
      Call{&owner, owner.lifetime(), std::move(call), time_.time() + seconds, nextTicket_++, time_.frameCount()}));
  std::push_heap(calls_.begin(), calls_.end(), EndsLater);
}

int SequenceRunner::pendingCalls() const {
  return int(std::count_if(calls_.begin(), calls_.end(), [](auto& c) { return !c->cancelled && c->ownerLife->alive; }));
}

void SequenceRunner::PopDue(PendingHeap& heap, double now, double tolerance, std::vector<Pending>& out) {
  std::vector<Pending> startedThisFrame;
  while (!heap.empty() && heap.top().end <= now + tolerance) {
    Pending p = heap.top();
    heap.pop();
    if (entries_[p.slot].generation != p.generation || !entries_[p.slot].handle) continue;  // stopped
    // A zero-second wait begun in frame 10 is already due in frame 10, but is held back until the
    // frame count has moved on. It returns to the heap only after the loop, which would otherwise
    // pop it again forever.
    if (p.frame == time_.frameCount())
      startedThisFrame.push_back(p);
    else
      out.push_back(p);
  }
  for (const Pending& p : startedThisFrame) heap.push(p);
}

void SequenceRunner::RunDue() {
  std::vector<Pending> due;
  PopDue(scaled_, time_.time(), time_.Tolerance(), due);
  PopDue(real_, time_.unscaledTime(), time_.UnscaledTolerance(), due);
  // Merges both clocks by ticket: a real-time wait with ticket 5 resumes before a scaled one with
  // ticket 8, whichever heap was emptied first.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.ticket < b.ticket; });
  for (const Pending& p : due) {
    const Entry& e = entries_[p.slot];
    // Checked again because a sequence resumed earlier in this pass may have stopped this one or
    // caused its slot to be reused.
    if (e.generation == p.generation && e.handle && !e.cancelled) Resume(p.slot);
  }

  std::vector<std::shared_ptr<Call>> ready, later;
  const double now = time_.time() + time_.Tolerance();
  while (!calls_.empty() && calls_.front()->end <= now) {
    std::pop_heap(calls_.begin(), calls_.end(), EndsLater);
    auto call = std::move(calls_.back());
    calls_.pop_back();
    // The shared lifetime record outlives the owner, so it is tested before the owner pointer is
    // followed.
    if (call->cancelled || !call->ownerLife->alive) continue;
    (call->frame == time_.frameCount() ? later : ready).push_back(std::move(call));
  }
  for (auto& call : later) {
    calls_.push_back(std::move(call));
    std::push_heap(calls_.begin(), calls_.end(), EndsLater);
  }
  std::sort(ready.begin(), ready.end(), [](auto& a, auto& b) { return a->ticket < b->ticket; });
  for (auto& call : ready)
    if (!call->cancelled && call->ownerLife->alive) call->owner->world().InvokeScheduled(*call->owner, call->call);
}

}  // namespace engine
