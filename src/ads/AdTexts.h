#pragma once
// Texts the ad scripts share: the connection warning and the way C#-style
// booleans print in their diagnostics.

namespace game {

inline constexpr const char* kNoInternet = "Internet not Available. Please Connect to Internet";

inline const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace game
