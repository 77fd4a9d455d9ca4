#pragma once
// Where in a scene the loader is, and the errors it has found there. Every
// error names its place the same way:
//
//   scenes/menu.json: object "LvlButton4", Button, field "onClick"[2]: method ...
//
// A stage of the loader narrows the place with an ErrorScope, which puts the
// wider place back when it goes out of scope, however the stage leaves it.
// A place is made of views: the texts it names (file names, object names,
// component types, field keys) must outlive the load, as the scene's JSON
// and its draft do.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ErrorPlace {
  std::string_view file;  // the scene file, or the chain of templates an object comes from
  std::string_view object;
  std::string_view component;
  std::string_view field;
  int index = -1;  // in a list field

  std::string Describe() const;
};

class ErrorContext {
 public:
  explicit ErrorContext(std::string_view file) { place_.file = file; }

  // Records `message` at the current place.
  void Fail(std::string_view message) { FailAt(place_, message); }
  void FailAt(const ErrorPlace& place, std::string_view message);

  // Marks the element of a list field that the errors that follow are about
  // (-1: none); the field's scope clears it again.
  void SetIndex(int index) { place_.index = index; }

  const ErrorPlace& place() const { return place_; }
  bool failed() const { return !errors_.empty(); }
  std::vector<std::string> TakeErrors() { return std::move(errors_); }

 private:
  friend class ErrorScope;
  ErrorPlace place_;
  std::vector<std::string> errors_;
};

// Narrows the place for as long as it lives. Naming a wider part clears the
// narrower ones: a new object has no component yet, a new component no field.
class ErrorScope {
 public:
  explicit ErrorScope(ErrorContext& context) : context_(context), saved_(context.place_) {}
  ~ErrorScope() { context_.place_ = saved_; }
  ErrorScope(const ErrorScope&) = delete;
  ErrorScope& operator=(const ErrorScope&) = delete;

  // A place of its own: `place` as it was recorded earlier (a reference read
  // while the scene was built, resolved once every object exists).
  ErrorScope& At(const ErrorPlace& place) {
    context_.place_ = place;
    return *this;
  }
  ErrorScope& File(std::string_view file) {
    context_.place_ = {};
    context_.place_.file = file;
    return *this;
  }
  ErrorScope& Object(std::string_view name) {
    ErrorPlace& p = context_.place_;
    p.object = name;
    p.component = {};
    p.field = {};
    p.index = -1;
    return *this;
  }
  ErrorScope& Component(std::string_view type) {
    ErrorPlace& p = context_.place_;
    p.component = type;
    p.field = {};
    p.index = -1;
    return *this;
  }
  ErrorScope& Field(std::string_view field) {
    context_.place_.field = field;
    context_.place_.index = -1;
    return *this;
  }

 private:
  ErrorContext& context_;
  ErrorPlace saved_;
};

}  // namespace engine
