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
// scene file), Expected<T, E> carries another type of reason, given as
// UnexpectedOf<E>(reasons).

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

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

template <class T, class E = std::string>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : value_(std::move(value)) {}
  Expected(Unexpected failure)
    requires std::is_same_v<E, std::string>
      : error_(std::move(failure.reason)) {}
  Expected(UnexpectedOf<E> failure) : error_(std::move(failure.reason)) {}

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return value_.has_value(); }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Empty while there is a value.
  const E& error() const& { return error_; }
  E&& error() && { return std::move(error_); }

 private:
  std::optional<T> value_;
  E error_;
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
  const E& error() const& { return error_; }
  E&& error() && { return std::move(error_); }

 private:
  bool ok_ = true;
  E error_;
};

}  // namespace engine
