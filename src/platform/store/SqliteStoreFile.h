#pragma once
// Opening a progress file on disk and deciding whether it can be used: the
// file is checked (integrity, table shape) without a byte of it changing, and
// only then is the connection set up for writing (write-ahead log,
// synchronous=NORMAL) and are its values read. A file that fails is thus kept
// aside exactly as it was found. SqliteStore runs on the result;
// OpenProgressStore decides what to do when it fails.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SqliteHandles.h"

namespace engine {

enum class StoreTrouble {
  // The file itself cannot serve as a store: not a database, damaged, another
  // schema, or no permission even to read it. Keeping it aside and starting
  // afresh is the cure.
  Broken,
  // The file may well be fine but cannot be used right now (disk full, locked
  // by another program, an I/O error). It is left alone so that the next
  // launch can try again.
  Unavailable,
  // The file can be read but not written here: the file itself, its folder or
  // its disk is read-only. What it holds can be loaded; nothing can be saved.
  ReadOnly,
  // The disk is full: no room to make the file or to write into it. No fault
  // of the file either, and room may come back while the game runs.
  NoRoom,
  // Another program holds the file (a second copy of the game): it is left
  // alone, as Unavailable.
  InUse,
};

struct StoreFailure {
  StoreTrouble trouble;
  std::string reason;  // for the report line
};

using StoreValues = std::map<std::string, int32_t, std::less<>>;

// Every write the store takes is numbered, one after the other, and the file
// records the number of the last write it holds, in a table of its own beside
// the progress table. The store's write log (StoreWriteLog.h) is read against
// it: a write in the log whose number the file holds already is not played
// again over later ones. A file without the table holds none (0).
inline constexpr const char* kWrittenTable = "progress_written";

struct StoreFile {
  SqliteConnection db;  // null when failure is set
  StoreValues values;
  uint64_t lastWrite = 0;  // the number of the last write the file holds
  std::vector<std::string> notes;  // worth reporting, though the file is usable
  std::optional<StoreFailure> failure;
};

// The SQLite file layer (VFS) that store files go through, by its registered
// name; empty for the system's own. Tests pass one of theirs that fills up or
// loses power on purpose.
using StoreVfs = std::string;

enum class StoreFileUse {
  ReadWrite,  // the game's store: set up for writing, created when missing
  ReadOnly,   // only checked and read (ReadStoreCopy's copy): nothing set up, nothing written
};

// Opens (or creates) the store file at `file`. Reports name it `reportedAs`
// (empty: `file`). Never throws.
StoreFile OpenStoreFile(const std::filesystem::path& file, const StoreVfs& vfs = {},
                        StoreFileUse use = StoreFileUse::ReadWrite, const std::filesystem::path& reportedAs = {});

}  // namespace engine
