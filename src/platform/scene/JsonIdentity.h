#pragma once
// Whether two JSON values are the same value written the same way: of the same
// kind (1 is not 1.0), numbers bit for bit (0.0 is not -0.0), members and items
// alike in the same order. The uses of a template share one expansion when
// their parameters are the same in this sense: a template writes a parameter
// into its text as it was given, so values that only compare equal (1 and 1.0)
// would expand differently. It looks at the values themselves, without
// writing them out as text.

#include <cstddef>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonIdentity {
  bool operator()(const nlohmann::json& a, const nlohmann::json& b) const;
};

struct JsonIdentityHash {
  size_t operator()(const nlohmann::json& value) const;
};

}  // namespace engine
