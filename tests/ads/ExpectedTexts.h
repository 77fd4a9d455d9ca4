#pragma once
// Texts the ad tests expect the game to show, written out here once rather than
// taken from the game's code.

namespace ad_tests {

inline constexpr const char* kNoInternet = "Internet not Available. Please Connect to Internet";

}  // namespace ad_tests
