#pragma once
// How a progress store on disk saves: where SQLite's file layer takes its
// files (tests pass a disk of their own), and when a write is saved into the
// SQLite file. Either way a write survives a killed process once SetInt has
// returned.

#include "platform/store/SqliteStoreFile.h"

namespace engine {

enum class StoreSaving {
  // SetInt saves the write into the file before it returns, as one
  // transaction. A write that copies the file's log into it (a checkpoint,
  // about every 500 writes) waits for the disk's syncs there and then. For
  // runs where nothing waits for a write: headless play, the browser's file
  // system in memory.
  InTheWrite,
  // SetInt puts the write into the store's write log (StoreWriteLog.h), one
  // write call, and a thread of the store's own saves it into the file: no
  // frame waits for the disk. Where no thread can be had, as InTheWrite.
  OnItsOwnThread,
};

struct StoreSettings {
  StoreVfs vfs;
  StoreSaving saving = StoreSaving::InTheWrite;
};

}  // namespace engine
