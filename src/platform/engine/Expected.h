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
// Expected<void> is success or a reason.

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The reason, on its way into an Expected of any type.
struct Unexpected {
  explicit Unexpected(std::string why) : reason(std::move(why)) {}
  std::string reason;
};

template <class T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : value_(std::move(value)) {}
  Expected(Unexpected failure) : error_(std::move(failure.reason)) {}

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return value_.has_value(); }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // Empty while there is a value.
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

template <>
class [[nodiscard]] Expected<void> {
 public:
  Expected() = default;
  Expected(Unexpected failure) : ok_(false), error_(std::move(failure.reason)) {}

  bool has_value() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = true;
  std::string error_;
};

}  // namespace engine
