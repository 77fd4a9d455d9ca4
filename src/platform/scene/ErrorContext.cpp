#include "platform/scene/ErrorContext.h"

#include "platform/core/Echo.h"

namespace engine {

// The names come from the scene: each is shown as Echo shows a value (cut
// when long, bytes that are not text by their code).
std::string ErrorPlace::Describe() const {
  std::string where = Printable(file);
  if (!object.empty()) where.append(": object ").append(Echo(object));
  if (!component.empty()) where.append(", ").append(EchoBare(component));
  if (!field.empty()) {
    where.append(", field ").append(Echo(field));
    if (index >= 0) where.append("[").append(std::to_string(index)).append("]");
  }
  return where;
}

void ErrorContext::FailAt(const ErrorPlace& place, std::string_view message) {
  errors_.push_back(place.Describe().append(": ").append(message));
}

}  // namespace engine
