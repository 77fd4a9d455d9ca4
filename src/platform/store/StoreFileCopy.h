#pragma once
// Reading a store that cannot be written (a read-only file, folder or disk).
// SQLite would read such a file only with a shared-memory index beside it,
// which it cannot make in a read-only folder (and would leave behind in a
// writable one), and it would not read its log without one. So the file and
// its log and journal are copied into a fresh temporary folder of the game's
// own, the copy is checked and read like any store, and the folder goes
// again: the player's files stay exactly as they were.

#include <filesystem>

#include "platform/store/SqliteStoreFile.h"

namespace engine {

// What the store at `file` holds, or why it cannot be read (Broken when the
// copy does not read as a store; Unavailable when no copy could be made). The
// result holds no connection.
StoreFile ReadStoreCopy(const std::filesystem::path& file);

}  // namespace engine
