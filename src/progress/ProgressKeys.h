#pragma once
// Every key of the progress store, as the game writes and reads it. Each script
// reads its keys from the store again at each use; nothing here caches a value.
// The thirty completion marks are literals written out one by one.

#include <array>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view Sound = "Sound";          // 1 on, 0 off
inline constexpr std::string_view firsttime = "firsttime";  // 1 once the menu has started
inline constexpr std::string_view Mode = "Mode";            // chosen game mode, 1 to 5
inline constexpr std::string_view Bus = "Bus";              // chosen truck, 1 to 3
inline constexpr std::string_view Bus2 = "Bus2";            // village truck 2 owned
inline constexpr std::string_view Bus3 = "Bus3";            // village truck 3 owned
inline constexpr std::string_view Park_Bus2 = "Park_Bus2";  // truck 2 of modes 3 to 5 owned
inline constexpr std::string_view Park_Bus3 = "Park_Bus3";  // truck 3 of modes 3 to 5 owned
inline constexpr std::string_view Cash = "Cash";            // the player's coins
inline constexpr std::string_view CurrentLvl_Park = "CurrentLvl_Park";    // level of mode 3, 0 to 9
inline constexpr std::string_view CurrentLvl_Trans = "CurrentLvl_Trans";  // level of mode 4, 0 to 9
inline constexpr std::string_view CurrentLvl_Drive = "CurrentLvl_Drive";  // level of mode 5, 0 to 9
inline constexpr std::string_view CurrentLvlBus = "CurrentLvlBus";        // level of village mode 1
inline constexpr std::string_view CurrentLvlAnim = "CurrentLvlAnim";      // level of village mode 2
inline constexpr std::string_view UnlockBus = "UnlockBus";    // highest unlocked level of village mode 1
inline constexpr std::string_view UnlockAnim = "UnlockAnim";  // highest unlocked level of village mode 2
inline constexpr std::string_view Start = "Start";            // written by the village Home; nothing reads it
inline constexpr std::string_view AdsAccept = "AdsAccept";    // ad consent, above 0 when accepted

// Completion marks of the truck parking mode (mode 3).
inline constexpr std::string_view Arcade_lvl0 = "Arcade_lvl0";
inline constexpr std::string_view Arcade_lvl1 = "Arcade_lvl1";
inline constexpr std::string_view Arcade_lvl2 = "Arcade_lvl2";
inline constexpr std::string_view Arcade_lvl3 = "Arcade_lvl3";
inline constexpr std::string_view Arcade_lvl4 = "Arcade_lvl4";
inline constexpr std::string_view Arcade_lvl5 = "Arcade_lvl5";
inline constexpr std::string_view Arcade_lvl6 = "Arcade_lvl6";
inline constexpr std::string_view Arcade_lvl7 = "Arcade_lvl7";
inline constexpr std::string_view Arcade_lvl8 = "Arcade_lvl8";
inline constexpr std::string_view Arcade_lvl9 = "Arcade_lvl9";

// Completion marks of the trailer parking mode (mode 4).
inline constexpr std::string_view Trans_lvl0 = "Trans_lvl0";
inline constexpr std::string_view Trans_lvl1 = "Trans_lvl1";
inline constexpr std::string_view Trans_lvl2 = "Trans_lvl2";
inline constexpr std::string_view Trans_lvl3 = "Trans_lvl3";
inline constexpr std::string_view Trans_lvl4 = "Trans_lvl4";
inline constexpr std::string_view Trans_lvl5 = "Trans_lvl5";
inline constexpr std::string_view Trans_lvl6 = "Trans_lvl6";
inline constexpr std::string_view Trans_lvl7 = "Trans_lvl7";
inline constexpr std::string_view Trans_lvl8 = "Trans_lvl8";
inline constexpr std::string_view Trans_lvl9 = "Trans_lvl9";

// Completion marks of the truck driving mode (mode 5).
inline constexpr std::string_view Drive_lvl0 = "Drive_lvl0";
inline constexpr std::string_view Drive_lvl1 = "Drive_lvl1";
inline constexpr std::string_view Drive_lvl2 = "Drive_lvl2";
inline constexpr std::string_view Drive_lvl3 = "Drive_lvl3";
inline constexpr std::string_view Drive_lvl4 = "Drive_lvl4";
inline constexpr std::string_view Drive_lvl5 = "Drive_lvl5";
inline constexpr std::string_view Drive_lvl6 = "Drive_lvl6";
inline constexpr std::string_view Drive_lvl7 = "Drive_lvl7";
inline constexpr std::string_view Drive_lvl8 = "Drive_lvl8";
inline constexpr std::string_view Drive_lvl9 = "Drive_lvl9";

// The marks of a mode by level index, 0 to 9.
using LevelMarks = std::array<std::string_view, 10>;
inline constexpr LevelMarks ArcadeMarks{Arcade_lvl0, Arcade_lvl1, Arcade_lvl2, Arcade_lvl3, Arcade_lvl4,
                                        Arcade_lvl5, Arcade_lvl6, Arcade_lvl7, Arcade_lvl8, Arcade_lvl9};
inline constexpr LevelMarks TransMarks{Trans_lvl0, Trans_lvl1, Trans_lvl2, Trans_lvl3, Trans_lvl4,
                                       Trans_lvl5, Trans_lvl6, Trans_lvl7, Trans_lvl8, Trans_lvl9};
inline constexpr LevelMarks DriveMarks{Drive_lvl0, Drive_lvl1, Drive_lvl2, Drive_lvl3, Drive_lvl4,
                                       Drive_lvl5, Drive_lvl6, Drive_lvl7, Drive_lvl8, Drive_lvl9};

}  // namespace game::keys

namespace game {

// Values of "Mode".
enum GameMode : int {
  kModeVillage = 1,      // first village cargo mode (GameManager_CT with Levels)
  kModeVillageAnim = 2,  // second village cargo mode (GameManager_CT with LevelsAnim)
  kModeParking = 3,      // truck parking (ArcadeMode)
  kModeTrailer = 4,      // trailer parking (TransportMode)
  kModeDriving = 5,      // truck driving (Driving_Trans_Mode)
};

}  // namespace game
