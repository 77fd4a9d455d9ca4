#pragma once
// Values that a store could still not save when it closed (the disk was full)
// are not given up: their file's connection and the values are taken over
// here, and saving them is tried again until the process ends. A thread of
// the store's own tries now and then, waiting longer each time (so that a
// game that closes its store and lingers, or is killed later, still gets the
// chance), and a last try is made as the process exits normally. One line on
// stderr says how it ended: saved after all, or how many values were lost.
//
// The connection stays open meanwhile, and with it the file's lock: a store
// opened on the same file before then finds it busy and plays from memory,
// rather than having its writes overtaken by older values.
//
// Only stderr hears of it: by the time a store closes, the game's debug log
// may be gone.

#include <filesystem>
#include <memory>

#include "platform/store/SqliteStoreFile.h"
#include "platform/store/StoreWriter.h"

namespace engine {

class SavesBeforeExit {
 public:
  // Takes over `writer`, the connection to `file`, and `waiting`, the values
  // it could not save; `reason` is why the last try failed.
  static void Keep(std::filesystem::path file, std::unique_ptr<StoreWriter> writer, StoreValues waiting,
                   std::string reason);
};

}  // namespace engine
