#pragma once
// The files that make up one store on disk: the database, the companions
// SQLite keeps beside it (write-ahead log, shared-memory index, rollback
// journal) and the store's own write log (StoreWriteLog.h). They always move
// together: a log left behind would be replayed into whatever file next takes
// the name.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kWriteLogSuffix = "-writes";
inline constexpr std::array<std::string_view, 4> kStoreCompanionSuffixes = {"-wal", "-shm", "-journal", kWriteLogSuffix};

struct KeptAside {
  std::filesystem::path file;  // empty when nothing could be moved
  std::string error;           // why not
};

// Moves the store at `file` and its companions to "<file>.broken-N" (and
// "<file>.broken-N-wal", ...), with the lowest N under which none of them
// exists, so that the kept files can be opened together later. Never
// overwrites and never deletes anything.
KeptAside KeepAside(const std::filesystem::path& file);

}  // namespace engine
