#pragma once
// Opens the game's progress store in a data folder, whatever state the folder
// is in. The game never stops for its store:
//
// - the folder is created when missing; the store is "<dataDir>/progress.db";
// - a file that cannot serve as a store (not a database, damaged, another
//   schema, failing its integrity check, no permission to read it) is
//   reported, kept aside as "progress.db.broken-N" with its companions (never
//   overwriting, never deleting anything) and replaced by a fresh store;
// - a good store that can be read but not written (the file, its folder or its
//   disk is read-only) is loaded and left exactly as it is; the game plays on
//   from memory, and the report says once that progress cannot be saved and why;
// - a file that cannot be used right now for reasons outside it (disk full,
//   locked, I/O error) is reported and left untouched for the next launch;
// - where there is no file yet and none can be made right now (the disk is
//   full, for a fresh data folder or in place of a broken file), progress
//   waits in memory, and the store makes its file and saves it all at the
//   first write that finds room, as a store whose writes fail does;
// - where no file store can be had at all, progress lives in memory for the run,
//   and the report says so.
//
// Every report goes to `log` (when given) and to stderr.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/ProgressStore.h"
#include "platform/store/SqliteStoreFile.h"
#include "platform/store/StoreSettings.h"

namespace engine {

class DebugLog;

inline constexpr const char* kProgressFileName = "progress.db";

struct StoreOpening {
  enum class Outcome {
    Opened,          // the store file was opened (or created where there was none)
    ReplacedBroken,  // a broken store was kept aside and a fresh one created
    LoadedReadOnly,  // the file was read but cannot be written: its values, in memory for this run
    WaitingForRoom,  // no file could be made yet: values wait in memory and go into one once it can be made
    InMemory,        // no file could be used: values last for this run only
  };

  std::unique_ptr<ProgressStore> store;  // never null
  Outcome outcome = Outcome::InMemory;
  std::filesystem::path file;       // "<dataDir>/progress.db"
  std::filesystem::path keptAside;  // where a broken store went; empty when none moved
  std::vector<std::string> report;  // the lines reported while opening
};

// `vfs`: the SQLite file layer to open the store through (empty: the system's own).
StoreOpening OpenProgressStore(const std::filesystem::path& dataDir, DebugLog* log, const StoreVfs& vfs = {});
StoreOpening OpenProgressStore(const std::filesystem::path& dataDir, DebugLog* log, const StoreSettings& settings);

}  // namespace engine
