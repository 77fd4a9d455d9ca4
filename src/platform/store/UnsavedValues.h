#pragma once
// How the store speaks of values that wait to be saved (the disk was full, the
// file refused a write): the line when they are saved at last, and the line
// that counts and names those still waiting at a given moment.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/SqliteStoreFile.h"

namespace engine {

// "\"<file>\" takes writes again: the 3 values that waited are saved"
std::string SavedAtLast(const std::filesystem::path& file, size_t count);

// "could not save 3 values to \"<file>\" <when> (<reason>): \"Cash\", \"Bus\", \"Mode\"; <then>"
std::string StillUnsaved(const std::filesystem::path& file, const StoreValues& waiting, std::string_view when,
                         const std::string& reason, std::string_view then);

}  // namespace engine
