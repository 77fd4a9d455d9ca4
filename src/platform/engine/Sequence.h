#pragma once
// Timed sequences: a script's list of steps separated by waits, written as a C++20
// coroutine.
//
//   Sequence Completed() {
//     Cash += 1000;
//     co_await WaitSeconds(2.3);      // scaled time: stretches with the time scale
//     completePanel->SetActive(true);
//   }
//   ...
//   StartSequence(Completed());       // the first step runs at once
//
// A behaviour may run several sequences at once. All of them end when the
// behaviour's object is deactivated or destroyed or its scene unloads: the
// coroutine is dropped at its current wait and never resumed. A wait ends in
// the first frame whose clock has reached it, never in the frame that started it.

#include <exception>
#include <utility>

#include "platform/engine/Coroutine.h"

namespace engine {

class SequenceRunner;

enum class WaitClock { Scaled, Real };

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceRunner* runner = nullptr;
    int slot = -1;
    std::exception_ptr failure;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaitable wait; use WaitSeconds / WaitRealSeconds.
struct Wait {
  double seconds;
  WaitClock clock;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (the global time scale applies).
inline Wait WaitSeconds(double seconds) { return {seconds, WaitClock::Scaled}; }
// Waits `seconds` of real time, whatever the time scale.
inline Wait WaitRealSeconds(double seconds) { return {seconds, WaitClock::Real}; }

}  // namespace engine
