#pragma once
// The tags that tell level objects apart, exactly as the scenes spell them.

#include <string_view>

namespace game::tags {

inline constexpr std::string_view Player = "Player";      // the truck
inline constexpr std::string_view Finish = "Finish";      // a parking bay
inline constexpr std::string_view Complete = "complete";  // a body that completes a parking level
inline constexpr std::string_view Fail = "fail";          // a fail zone
inline constexpr std::string_view Obstacle = "obsticle";  // cones and walls that count as hits
inline constexpr std::string_view Hurdle = "Hurdle";      // barriers
inline constexpr std::string_view Cars = "cars";          // parked cars

}  // namespace game::tags
