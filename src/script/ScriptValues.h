#pragma once
// The values a play script writes: whole numbers, decimal numbers, and the
// comparison operators of conditions (== != < <= > >=).

#include <optional>
#include <string_view>

namespace script {

// The whole text as a whole number ("12", "-3"), or nothing.
std::optional<long long> ParseInteger(std::string_view text);
// The whole text as a finite decimal number ("0.5", "2", "1e-3"), or nothing.
std::optional<double> ParseNumber(std::string_view text);

enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

std::optional<CompareOp> ParseCompareOp(std::string_view text);
inline constexpr std::string_view kCompareOps = "== != < <= > >=";

template <class T>
bool Compare(const T& a, CompareOp op, const T& b) {
  switch (op) {
    case CompareOp::Equal: return a == b;
    case CompareOp::NotEqual: return a != b;
    case CompareOp::Less: return a < b;
    case CompareOp::LessOrEqual: return a <= b;
    case CompareOp::Greater: return a > b;
    case CompareOp::GreaterOrEqual: return a >= b;
  }
  return false;
}

}  // namespace script
