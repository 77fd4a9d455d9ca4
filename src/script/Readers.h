#pragma once
// The readers of a play script's arguments, one for each kind of value, so
// that every command and condition takes numbers, seconds and frames the same
// way and words the same way in its messages:
//
//   numbers       finite decimals ("0.5", "2", "1e-3"); never inf, nan or hex
//   whole numbers digits with an optional minus ("12", "-3")
//   seconds       finite, 0 or more (or above 0), at most kLongestSeconds, and
//                 run as frames of kFrameSeconds (ScriptRun.h)
//   frames        whole numbers from 0 to kLongestFrames
//   choices       one of a few words, never a quoted one
//
// Each answers with the value or the reason, which echoes the word bounded
// (Echo): "expected seconds (0 or more), got \"soon\"".

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/Expected.h"
#include "script/ScriptRun.h"
#include "script/ScriptTokens.h"
#include "script/ScriptValues.h"

namespace script {

// The longest stretch a script may ask for (a wait, a hold, a timeout): long
// enough for any play, short enough that a slip ("wait 1e9") is caught.
inline constexpr double kLongestSeconds = 24 * 60 * 60;
inline constexpr long long kLongestFrames = static_cast<long long>(kLongestSeconds * kFramesPerSecond);

// Frames that `seconds` of real time take, to the nearest frame.
long long FramesIn(double seconds);

engine::Expected<double> ReadNumber(const Token& token, std::string_view what = "a number");
// A number from `low` to `high`: "expected {what}, got ...".
engine::Expected<double> ReadNumberIn(const Token& token, double low, double high, std::string_view what);
engine::Expected<long long> ReadWholeNumber(const Token& token, std::string_view what);
engine::Expected<long long> ReadWholeNumberIn(const Token& token, long long low, long long high, std::string_view what);

enum class SecondsFrom { Zero, AboveZero };
engine::Expected<double> ReadSeconds(const Token& token, SecondsFrom from = SecondsFrom::Zero);
// Seconds, as the frames they take.
engine::Expected<long long> ReadSecondsAsFrames(const Token& token, SecondsFrom from = SecondsFrom::Zero);
// A count of frames (`frames N`).
engine::Expected<long long> ReadFrameCount(const Token& token);

engine::Expected<CompareOp> ReadCompareOp(const Token& token);
// The index of the word among `words`: "expected gas, brake, left or right, got \"clutch\"".
engine::Expected<size_t> ReadChoice(const Token& token, std::initializer_list<std::string_view> words);

}  // namespace script
