/*
 * Converts script words to values, giving nothing unless the whole word fits.
 */
#include "script/ScriptValues.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/engine/ReadNumber.h"

namespace script {

std::optional<long long> ParseInteger(std::string_view text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use: "12x" yields 12 with end at the x, so
  // the end check refuses it. A number too big for long long sets error, and a leading "+" is
  // refused too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(std::string_view text) { return engine::ReadNumber(text); }

std::optional<CompareOp> ParseCompareOp(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, CompareOp>, 6> ops{{{"==", CompareOp::Equal},
                                                                              {"!=", CompareOp::NotEqual},
                                                                              {"<", CompareOp::Less},
                                                                              {"<=", CompareOp::LessOrEqual},
                                                                              {">", CompareOp::Greater},
                                                                              {">=", CompareOp::GreaterOrEqual}}};
  // Compares whole words, so "<=" cannot match "<" and the table's order does not matter.
  for (auto& [name, op] : ops)
    if (name == text) return op;
  return std::nullopt;
}

}  // namespace script
