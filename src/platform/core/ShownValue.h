#pragma once
// Shown<T>: a field whose value the screen shows (a text's string, an image's
// colour). Read it as a T; assigning a value different from the one it holds
// marks the picture changed (PictureChanges.h), assigning the same one does
// not, so that a script that writes its readout every frame costs a redraw
// only when the readout changes.

#include <ostream>
#include <utility>

#include "platform/core/PictureChanges.h"

namespace engine {

template <class T>
class Shown {
 public:
  Shown() = default;
  Shown(T value) : value_(std::move(value)) {}  // NOLINT: reads as the T it holds

  Shown& operator=(T value) {
    if (!(value == value_)) {
      value_ = std::move(value);
      PictureChanges::Mark();
    }
    return *this;
  }

  const T& get() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT: reads as the T it holds
  const T* operator->() const { return &value_; }
  // The value to change in place (the scene loader fills it from its file):
  // marks the picture changed.
  T& Edit() {
    PictureChanges::Mark();
    return value_;
  }

  template <class U>
  friend bool operator==(const Shown& a, const U& b) {
    return a.value_ == b;
  }
  friend bool operator==(const Shown& a, const Shown& b) { return a.value_ == b.value_; }
  friend std::ostream& operator<<(std::ostream& out, const Shown& v)
    requires requires(std::ostream& o, const T& t) { o << t; }
  {
    return out << v.value_;
  }

 private:
  T value_{};
};

}  // namespace engine
