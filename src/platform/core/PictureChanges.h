#pragma once
// Whether anything the screen shows may have changed: a count that every
// change of what is drawn moves on (an object shown or hidden, moved, a text,
// a colour, a fill, a button held, a scene loaded). The runtimes that draw
// compare it with the count they last drew at and leave a frame undrawn when
// it has not moved, so that a screen where nothing moves (a menu, a panel, a
// paused level) costs a phone next to nothing; the headless runtime ignores it.
//
// Changes mark it where they happen, so that nothing has to compare the whole
// scene frame by frame: the world for active flags, enabled flags, scenes and
// destroyed objects, Transform for a placement that really changed, Shown<T>
// (ShownValue.h) for the fields of the UI components, the vehicle package for
// the on-screen wheel and stick. One count for the process (the values that
// mark it do not know their world): two worlds in one process only draw more.

#include <atomic>
#include <cstdint>

namespace engine {

class PictureChanges {
 public:
  static void Mark() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
  // An object of the 3D view moved: counted apart, since a slowed world (a
  // paused level at a hundredth of the speed) moves its scenery by specks
  // that need not be drawn every frame.
  static void MarkMoved() noexcept { moved_.fetch_add(1, std::memory_order_relaxed); }
  static uint64_t Count() noexcept { return count_.load(std::memory_order_relaxed); }
  static uint64_t Moves() noexcept { return moved_.load(std::memory_order_relaxed); }

 private:
  // Atomic: a toast may be raised from another thread (Android's UI thread).
  static inline std::atomic<uint64_t> count_{0};
  static inline std::atomic<uint64_t> moved_{0};
};

}  // namespace engine
