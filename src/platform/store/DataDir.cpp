/*
 * Picks the folder by joining path text alone, trying the candidates in order without looking at
 * the disk.
 */
#include "platform/store/DataDir.h"

namespace engine {
namespace {

// Null (variable not set) and "" both fail here, so the next candidate gets its turn.
bool IsAbsolutePath(const char* value) { return value && value[0] == '/'; }

}  // namespace

std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home) {
  if (IsAbsolutePath(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kGameDataFolderName;
  if (IsAbsolutePath(home)) return std::filesystem::path(home) / ".local" / "share" / kGameDataFolderName;
  return {};
}

std::filesystem::path ChooseDataDir(std::string_view dataDirFlag, const char* xdgDataHome, const char* home) {
  if (!dataDirFlag.empty()) return std::filesystem::path(dataDirFlag);
  return DefaultDataDir(xdgDataHome, home);
}

}  // namespace engine
