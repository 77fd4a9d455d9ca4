#pragma once
// Where the game keeps its data (the progress store): the folder given with
// --data-dir, else $XDG_DATA_HOME/truckgame, else $HOME/.local/share/truckgame.
//
// Pure, so that tests can hand it any environment: the caller passes the
// flag's value and getenv("XDG_DATA_HOME"), getenv("HOME").

#include <filesystem>
#include <string_view>

namespace engine {

inline constexpr const char* kGameDataFolderName = "truckgame";

// `dataDirFlag` is the --data-dir value, empty when not given; it is taken as
// the player wrote it. The environment variables count only when they hold an
// absolute path: a relative one would move the data with the working folder (and
// the base-directory convention says to ignore it). Empty when no place is known.
std::filesystem::path ChooseDataDir(std::string_view dataDirFlag, const char* xdgDataHome, const char* home);

// The same without a --data-dir flag.
std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);

}  // namespace engine
