#pragma once
// The scene loader's side of field loading, as the field codecs see it: report
// an error (the loader adds file, object, component and field), and defer the
// resolution of references until every object of the scene exists.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Expected.h"

namespace engine {

class GameObject;
struct MethodBinding;

class FieldLoader {
 public:
  virtual ~FieldLoader() = default;

  // "expected a number, got a string"
  virtual void Error(std::string message) = 0;
  // Marks the list element that the following calls are about (-1: none).
  virtual void SetIndex(int index) = 0;

  // `reference` is an object name or path. Once the scene is built, `assign`
  // gets the object; the reason, when the object does not fit (a component
  // reference to an object without that component).
  using Assign = std::function<Expected<void>(GameObject&)>;
  virtual void DeferReference(const std::string& reference, Assign assign) = 0;
  // `binding` is part of the scene's JSON, which outlives the load.
  virtual void DeferBinding(const nlohmann::json& binding, MethodBinding& target) = 0;

  // The type of a JSON value, as error messages name it.
  static std::string KindOf(const nlohmann::json& value);
};

}  // namespace engine
