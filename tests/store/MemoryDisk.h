#pragma once
// A disk of the test's own, in memory, that the store reaches through SQLite's
// file layer: a VFS registered under a name of its own (never as the default),
// which the store is told to open its file through.
//
// It behaves as a disk under the operating system's file cache: what the
// process writes reads back at once, but only a sync of a file makes its
// writes durable. It records every write, truncation and sync of the files it
// holds, so that a test can work out what a power cut at any moment of a run
// would have left (PowerCut.h). It can also be made to fill up.
//
// As in the crash layer of SQLite's own tests, creating and deleting a file
// take effect at once, and a power cut undoes neither. The layer offers no
// shared memory: the store keeps its log's index in its own memory (it locks
// its file for the whole run), so it never asks for any.

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace storetest {

// The files of a disk by their full names, with their bytes.
using DiskFiles = std::map<std::string, std::string>;

struct DiskOp {
  enum class Kind { Create, Delete, Write, Truncate, Sync };
  Kind kind;
  std::string file;
  int64_t offset = 0;  // Write: where it starts; Truncate: the new size
  std::string bytes;   // Write: what was written
};

class MemoryDisk {
 public:
  explicit MemoryDisk(std::string vfsName);
  ~MemoryDisk();
  MemoryDisk(const MemoryDisk&) = delete;
  MemoryDisk& operator=(const MemoryDisk&) = delete;

  // The name to open store files through.
  const std::string& vfs() const { return name_; }

  // The files as the process sees them now.
  const DiskFiles& files() const { return files_; }
  // The disk as a restart finds it: these files, all of them durable, and no
  // history yet. Files still open must not be used afterwards.
  void Restart(DiskFiles files);
  // Every change to a file since the last restart, in order.
  const std::vector<DiskOp>& history() const { return history_; }

  // With a capacity, a write that would make the files hold more bytes than
  // that in all fails as on a full disk, and nothing of it is written.
  void SetCapacity(std::optional<size_t> bytes) { capacity_ = bytes; }
  size_t used() const;

 private:
  friend struct MemoryDiskLayer;

  std::string name_;
  sqlite3_vfs vfs_{};
  DiskFiles files_;
  // SQLite's scratch files (sorting, temporary tables): never durable, never
  // recorded, not counted against the capacity.
  DiskFiles scratch_;
  std::vector<DiskOp> history_;
  std::optional<size_t> capacity_;
  int nextScratch_ = 0;
};

}  // namespace storetest
