/*
 * Writes a scene place out as text, leaving out the parts that are empty, and puts it in front of
 * each recorded error.
 */
#include "platform/scene/ErrorContext.h"

namespace engine {

std::string ErrorPlace::Describe() const {
  std::string where(file);
  if (!object.empty()) where.append(": object \"").append(object).append("\"");
  if (!component.empty()) where.append(", ").append(component);
  if (!field.empty()) {
    where.append(", field \"").append(field).append("\"");
    // The index counts from 0, and is written only behind a named field.
    if (index >= 0) where.append("[").append(std::to_string(index)).append("]");
  }
  return where;
}

void ErrorContext::FailAt(const ErrorPlace& place, std::string_view message) {
  errors_.push_back(place.Describe().append(": ").append(message));
}

}  // namespace engine
