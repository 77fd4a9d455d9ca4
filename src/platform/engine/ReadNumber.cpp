/*
 * Turns text into a double in two stages: a strict check of the form, then the C library's
 * conversion. The check comes first because strtod alone would also take leading spaces, a plus
 * sign, hexadecimal, "inf" and "nan".
 */
#include "platform/engine/ReadNumber.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <string>

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips the digits at `at`; answers how many there were.
size_t SkipDigits(std::string_view text, size_t& at) {
  size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at - start;
}

bool HasNumberForm(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  size_t digits = SkipDigits(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits += SkipDigits(text, at);
  }
  // Digits on both sides of the point count together, so ".5" and "5." pass while "-" and "."
  // fail.
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (SkipDigits(text, at) == 0) return false;
  }
  return at == text.size();
}

// The "C" locale, made once: its decimal point is always '.'.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c;
}

bool HasNonzeroDigit(std::string_view text) {
  for (char c : text) {
    // Exponent digits say nothing about being zero: "0e5" is a true zero, but "1e-400" is not.
    if (c == 'e' || c == 'E') return false;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
  if (!HasNumberForm(text)) return std::nullopt;
  // A string_view need not end in a zero character, which strtod_l relies on.
  std::string terminated(text);
  char* end = nullptr;
  double value = strtod_l(terminated.c_str(), &end, CLocale());
  // An overflow such as "1e999" comes back as infinity and is refused here.
  if (end != terminated.c_str() + terminated.size() || !std::isfinite(value)) return std::nullopt;
  if (value == 0 && HasNonzeroDigit(text)) return std::nullopt;  // too small to hold
  return value;
}

}  // namespace engine
