#pragma once
// A value, or the reason there is none. Every part of the game that can fail
// to produce something (reading a play script, a scene file, a command line,
// opening the store) answers with this one shape, so callers test it the same
// way everywhere:
//
//   Expected<int> n = ReadCount(word);
//   if (!n) return Unexpected(n.error());
//   Use(*n);
//
// Expected<void> is success or a reason. The reason is a text; where one
// failure has several reasons that callers list one by one (every error of a
// scene file), or a reason of another kind (the store's failures, which say
// what kind of trouble it is), Expected<T, E> carries another type of reason,
// given as UnexpectedOf<E>(reasons).
//
// Access is checked in every build: the value of one that holds a reason
// (`*`, `->`), or the reason of one that holds a value (`error()`), throws
// BadExpectedAccess. Either is a caller that forgot to test it; the game's
// steps catch and log the throw (World::Invoke), so it is seen, not undefined.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// The reason, on its way into an Expected of any type.
struct Unexpected {
  explicit Unexpected(std::string why) : reason(std::move(why)) {}
  std::string reason;
};

// Reasons of a type other than text, on their way into an Expected<T, E>.
template <class E>
struct UnexpectedOf {
  explicit UnexpectedOf(E why) : reason(std::move(why)) {}
  E reason;
};

class BadExpectedAccess : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void ThrowValueOfAReason(const std::string* reason);
[[noreturn]] void ThrowReasonOfAValue();

template <class E>
[[noreturn]] void ThrowValueOf(const E& reason) {
  if constexpr (std::is_same_v<E, std::string>)
    ThrowValueOfAReason(&reason);
  else
    ThrowValueOfAReason(nullptr);
}
}  // namespace detail

template <class T, class E = std::string>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<kValue>, std::move(value)) {}
  Expected(Unexpected failure)
    requires std::is_same_v<E, std::string>
      : state_(std::in_place_index<kReason>, std::move(failure.reason)) {}
  Expected(UnexpectedOf<E> failure) : state_(std::in_place_index<kReason>, std::move(failure.reason)) {}

  bool has_value() const { return state_.index() == kValue; }
  explicit operator bool() const { return has_value(); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T&& operator*() && { return std::move(Value()); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  const E& error() const& { return Reason(); }
  E&& error() && { return std::move(Reason()); }

 private:
  static constexpr size_t kValue = 0, kReason = 1;

  T& Value() {
    if (!has_value()) detail::ThrowValueOf(std::get<kReason>(state_));
    return std::get<kValue>(state_);
  }
  const T& Value() const { return const_cast<Expected&>(*this).Value(); }
  E& Reason() {
    if (has_value()) detail::ThrowReasonOfAValue();
    return std::get<kReason>(state_);
  }
  const E& Reason() const { return const_cast<Expected&>(*this).Reason(); }

  std::variant<T, E> state_;
};

template <class E>
class [[nodiscard]] Expected<void, E> {
 public:
  Expected() = default;
  Expected(Unexpected failure)
    requires std::is_same_v<E, std::string>
      : ok_(false), error_(std::move(failure.reason)) {}
  Expected(UnexpectedOf<E> failure) : ok_(false), error_(std::move(failure.reason)) {}

  bool has_value() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const E& error() const& {
    if (ok_) detail::ThrowReasonOfAValue();
    return error_;
  }
  E&& error() && {
    if (ok_) detail::ThrowReasonOfAValue();
    return std::move(error_);
  }

 private:
  bool ok_ = true;
  E error_{};
};

}  // namespace engine
