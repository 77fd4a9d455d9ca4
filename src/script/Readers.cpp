/*
 * Converts single words of a play script into checked values: numbers, seconds, frames, operators
 * and choices. The readers parse the token, test its range and answer with the value or with a
 * message built by Wanted. Times pass through ReadSeconds before FramesIn, so the day limit is
 * applied before anything is rounded to frames.
 */
#include "script/Readers.h"

#include <cmath>

namespace script {

namespace {

engine::Unexpected Wanted(std::string_view what, const Token& token) {
  return engine::Unexpected("expected " + std::string(what) + ", got " + Echo(token.text));
}

}  // namespace

// Halves round away from zero, and a time shorter than half a frame becomes 0 frames, even one
// accepted as above 0.
long long FramesIn(double seconds) { return std::llround(seconds * kFramesPerSecond); }

engine::Expected<double> ReadNumber(const Token& token, std::string_view what) {
  if (auto n = ParseNumber(token.text)) return *n;
  return Wanted(what, token);
}

engine::Expected<double> ReadNumberIn(const Token& token, double low, double high, std::string_view what) {
  auto n = ParseNumber(token.text);
  // Both bounds are inclusive. A word that is no number and a number out of range get the same
  // message, so `what` should name the range.
  if (!n || *n < low || *n > high) return Wanted(what, token);
  return *n;
}

engine::Expected<long long> ReadWholeNumber(const Token& token, std::string_view what) {
  if (auto n = ParseInteger(token.text)) return *n;
  return Wanted(what, token);
}

engine::Expected<long long> ReadWholeNumberIn(const Token& token, long long low, long long high,
                                              std::string_view what) {
  auto n = ParseInteger(token.text);
  if (!n || *n < low || *n > high) return Wanted(what, token);
  return *n;
}

engine::Expected<double> ReadSeconds(const Token& token, SecondsFrom from) {
  auto seconds = ParseNumber(token.text);
  bool zeroAllowed = from == SecondsFrom::Zero;
  if (!seconds || *seconds < 0 || (!zeroAllowed && *seconds == 0))
    return Wanted(zeroAllowed ? "seconds (0 or more)" : "seconds above 0", token);
  // Checked apart from the test above so that a well-formed but overlong time gets its own reason.
  if (*seconds > kLongestSeconds) return engine::Unexpected(token.Written() + " s is longer than a day");
  return *seconds;
}

engine::Expected<long long> ReadSecondsAsFrames(const Token& token, SecondsFrom from) {
  auto seconds = ReadSeconds(token, from);
  if (!seconds) return engine::Unexpected(seconds.error());
  return FramesIn(*seconds);
}

engine::Expected<long long> ReadFrameCount(const Token& token) {
  auto n = ParseInteger(token.text);
  if (!n || *n < 0) return Wanted("a number of frames (0 or more)", token);
  if (*n > kLongestFrames) return engine::Unexpected(token.Written() + " frames are more than a day");
  return *n;
}

engine::Expected<CompareOp> ReadCompareOp(const Token& token) {
  // A quoted operator is refused, since quotes mark a word as text.
  if (auto op = ParseCompareOp(token.text); op && !token.quoted) return *op;
  return Wanted("one of " + std::string(kCompareOps), token);
}

// The result is a position in `words`, so reordering a caller's list changes what its indices
// mean.
engine::Expected<size_t> ReadChoice(const Token& token, std::initializer_list<std::string_view> words) {
  size_t index = 0;
  for (std::string_view word : words) {
    if (token.Is(word)) return index;
    ++index;
  }
  std::string list;
  index = 0;
  for (std::string_view word : words) {
    // Four words join as "gas, brake, left or right": commas before the second and third, "or"
    // before the last.
    list += index == 0 ? "" : index + 1 == words.size() ? " or " : ", ";
    list += word;
    ++index;
  }
  return Wanted(list, token);
}

}  // namespace script
