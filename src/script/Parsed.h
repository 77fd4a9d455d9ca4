#pragma once
// The result of reading a piece of a play script: a value, or the reason it
// could not be read (reported as "FILE:LINE: reason").

#include <optional>
#include <string>
#include <utility>

namespace script {

template <class T>
class Parsed {
 public:
  Parsed(T value) : value_(std::move(value)) {}
  static Parsed Error(std::string why) { return Parsed(std::move(why), 0); }

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const std::string& error() const { return error_; }

 private:
  Parsed(std::string why, int) : error_(std::move(why)) {}
  std::optional<T> value_;
  std::string error_;
};

}  // namespace script
