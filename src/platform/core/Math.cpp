/*
 * Converts colours between hex text and float channels, one byte per channel.
 */
#include "platform/core/Math.h"

#include <cstdio>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view hex) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  float channel[4] = {1, 1, 1, 1};
  // The length check leaves whole digit pairs, so hex[i + 1] stays in range; with six digits alpha
  // keeps its 1.
  for (size_t i = 1, c = 0; i < hex.size(); i += 2, ++c) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[c] = float(hi * 16 + lo) / 255.0f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

std::string Color::ToHex() const {
  // Clamping first keeps each channel to two digits, so the text fits its 10 bytes; 0.5 becomes
  // 128, "80".
  auto byte = [](float v) { return int(std::lround(std::fmax(0.0f, std::fmin(1.0f, v)) * 255.0f)); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  return text;
}

}  // namespace engine
