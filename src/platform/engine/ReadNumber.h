#pragma once
// Reads a decimal number written as text ("0.5", "-2", "1e-3", ".25"), the
// same on every platform the game is built for.
//
// The standard reader for floating-point text (std::from_chars) is missing from
// the web build's standard library, and the C library's strtod follows the
// process's locale (a decimal comma in some). This reader checks the form
// itself and converts with the C library under the fixed "C" locale: both C
// libraries the game is built with round to the nearest double, so a number
// reads the same in the native and the web build.

#include <optional>
#include <string_view>

namespace engine {

// The whole text as a finite number, or nothing: an optional minus sign (no
// plus), digits with an optional decimal point (at least one digit), then an
// optional exponent (e or E, an optional sign, digits). No spaces, no
// hexadecimal, no "inf" or "nan". A number too large for a double, or one
// that is not zero yet too small to be anything but zero, is refused too.
std::optional<double> ReadNumber(std::string_view text);

}  // namespace engine
