#pragma once
// Ref<T>: a handle to a scene object or component that tests false once its
// target is destroyed. "Is set", "exists" and "refers to a destroyed one" are all
// the one check `if (ref)`.
//
// Using an empty or dead Ref (->, *) throws MissingReference. The engine catches
// it at the boundary of the callback that used it (life-cycle step, button, timed
// sequence step), logs which script and object it came from, and the game goes
// on: a scene that lacks a reference never takes the game down.
//
// T may be an incomplete type where a Ref is only declared and default-built
// (session flags declare refs to classes built elsewhere).

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->lifetime();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  explicit operator bool() const { return ptr_ && life_ && life_->alive; }
  // The target, or nullptr when empty or destroyed.
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }

  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // Two refs are equal when they name the same live target, or are both empty/dead.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

 private:
  template <class U>
  friend class Ref;

  T& Require() const {
    if (!*this) throw MissingReference(ptr_ ? "reference to a destroyed object" : "reference not set");
    return *ptr_;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<detail::Lifetime> life_;
};

}  // namespace engine
