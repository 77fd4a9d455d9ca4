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
//
// A store that saves on a thread of its own uses the disk from two threads:
// every call holds the disk's lock. A test can also hold the syncs: a thread
// that syncs then waits inside the sync (as on a slow disk) until the test
// lets it go, while other threads go on using the disk.

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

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
  DiskFiles files() const {
    std::lock_guard lock(mutex_);
    return files_;
  }
  // The disk as a restart finds it: these files, all of them durable, and no
  // history yet. Files still open must not be used afterwards.
  void Restart(DiskFiles files);
  // Every change to a file since the last restart, in order.
  std::vector<DiskOp> history() const {
    std::lock_guard lock(mutex_);
    return history_;
  }
  size_t changes() const {
    std::lock_guard lock(mutex_);
    return history_.size();
  }

  // With a capacity, a write that would make the files hold more bytes than
  // that in all fails as on a full disk, and nothing of it is written.
  void SetCapacity(std::optional<size_t> bytes) {
    std::lock_guard lock(mutex_);
    capacity_ = bytes;
  }
  size_t used() const {
    std::lock_guard lock(mutex_);
    return Used();
  }

  // From now on a sync waits inside the disk until ReleaseSyncs.
  void HoldSyncs() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  // Whether a thread waits in a sync now.
  bool syncHeld() const {
    std::lock_guard lock(mutex_);
    return held_ > 0;
  }
  // How many writes `file` has had since the last restart.
  size_t WritesTo(const std::string& file) const {
    std::lock_guard lock(mutex_);
    return WritesToLocked(file);
  }
  // Waits until `file` has had more than `writes` writes, or a sync is held.
  void UntilWrittenOrHeld(const std::string& file, size_t writes) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return held_ > 0 || WritesToLocked(file) > writes; });
  }
  void ReleaseSyncs() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    changed_.notify_all();
  }

 private:
  friend struct MemoryDiskLayer;
  size_t Used() const;
  size_t WritesToLocked(const std::string& file) const {
    auto it = writes_.find(file);
    return it == writes_.end() ? 0 : it->second;
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  int held_ = 0;
  std::map<std::string, size_t> writes_;  // by file, since the last restart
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

namespace memory_disk {

// What SQLite holds for each open file: its methods first, then ours.
struct OpenFile {
  sqlite3_file base;
  MemoryDisk* disk;
  std::string name;
  bool scratch;  // one of SQLite's temporary files
};

inline OpenFile& Of(sqlite3_file* file) { return *reinterpret_cast<OpenFile*>(file); }

inline bool IsDurableKind(int flags) {
  return (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL)) &&
         !(flags & SQLITE_OPEN_DELETEONCLOSE);
}

}  // namespace memory_disk

// SQLite's callbacks, with access to the disk's insides. Each holds the
// disk's lock.
struct MemoryDiskLayer {
  using OpenFile = memory_disk::OpenFile;
  static OpenFile& Of(sqlite3_file* file) { return memory_disk::Of(file); }
  using Lock = std::unique_lock<std::mutex>;
  static Lock Locked(OpenFile& f) { return Lock(f.disk->mutex_); }

  static sqlite3_vfs* System() { return sqlite3_vfs_find(nullptr); }
  static MemoryDisk& DiskOf(sqlite3_vfs* vfs) { return *static_cast<MemoryDisk*>(vfs->pAppData); }

  static std::string* Bytes(OpenFile& f) {
    DiskFiles& files = f.scratch ? f.disk->scratch_ : f.disk->files_;
    auto it = files.find(f.name);
    return it == files.end() ? nullptr : &it->second;
  }

  static void Record(OpenFile& f, DiskOp op) {
    if (f.scratch) return;
    if (op.kind == DiskOp::Kind::Write) ++f.disk->writes_[op.file];
    f.disk->history_.push_back(std::move(op));
    f.disk->changed_.notify_all();
  }

  static int Close(sqlite3_file* file) {
    OpenFile& f = Of(file);
    Lock lock = Locked(f);
    if (f.scratch) f.disk->scratch_.erase(f.name);
    f.~OpenFile();
    return SQLITE_OK;
  }

  static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    Lock lock = Locked(Of(file));
    std::string* bytes = Bytes(Of(file));
    if (!bytes) return SQLITE_IOERR_READ;
    size_t have = offset < sqlite3_int64(bytes->size()) ? std::min(bytes->size() - size_t(offset), size_t(amount)) : 0;
    if (have) std::memcpy(out, bytes->data() + offset, have);
    if (have == size_t(amount)) return SQLITE_OK;
    // SQLite expects the part past the end to read as zeros.
    std::memset(static_cast<char*>(out) + have, 0, size_t(amount) - have);
    return SQLITE_IOERR_SHORT_READ;
  }

  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    OpenFile& f = Of(file);
    Lock lock = Locked(f);
    std::string* bytes = Bytes(f);
    if (!bytes) return SQLITE_IOERR_WRITE;
    size_t end = size_t(offset) + size_t(amount);
    if (!f.scratch && end > bytes->size() && f.disk->capacity_ &&
        f.disk->Used() + (end - bytes->size()) > *f.disk->capacity_)
      return SQLITE_FULL;
    if (end > bytes->size()) bytes->resize(end, '\0');
    std::memcpy(bytes->data() + offset, data, size_t(amount));
    Record(f, {DiskOp::Kind::Write, f.name, offset, std::string(static_cast<const char*>(data), size_t(amount))});
    return SQLITE_OK;
  }

  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    OpenFile& f = Of(file);
    Lock lock = Locked(f);
    std::string* bytes = Bytes(f);
    if (!bytes) return SQLITE_IOERR_TRUNCATE;
    if (size_t(size) < bytes->size()) bytes->resize(size_t(size));
    Record(f, {DiskOp::Kind::Truncate, f.name, size, {}});
    return SQLITE_OK;
  }

  // A held sync lets go of the lock while it waits, as a thread waiting on
  // the disk holds up nobody else.
  static int Sync(sqlite3_file* file, int) {
    OpenFile& f = Of(file);
    Lock lock = Locked(f);
    MemoryDisk& disk = *f.disk;
    if (disk.holding_) {
      ++disk.held_;
      disk.changed_.notify_all();
      disk.changed_.wait(lock, [&] { return !disk.holding_; });
      --disk.held_;
    }
    Record(f, {DiskOp::Kind::Sync, f.name, 0, {}});
    return SQLITE_OK;
  }

  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    Lock lock = Locked(Of(file));
    std::string* bytes = Bytes(Of(file));
    *size = bytes ? sqlite3_int64(bytes->size()) : 0;
    return SQLITE_OK;
  }

  // One process on the disk: every lock is granted.
  static int FileLock(sqlite3_file*, int) { return SQLITE_OK; }
  static int CheckReservedLock(sqlite3_file*, int* held) {
    *held = 0;
    return SQLITE_OK;
  }
  static int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
  static int SectorSize(sqlite3_file*) { return 512; }
  // As the system's own layer: a write never disturbs bytes outside it.
  static int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }

  static const sqlite3_io_methods* Methods() {
    static const sqlite3_io_methods methods = {
        .iVersion = 1,  // no shared memory, no memory mapping
        .xClose = Close,
        .xRead = Read,
        .xWrite = Write,
        .xTruncate = Truncate,
        .xSync = Sync,
        .xFileSize = FileSize,
        .xLock = FileLock,
        .xUnlock = FileLock,
        .xCheckReservedLock = CheckReservedLock,
        .xFileControl = FileControl,
        .xSectorSize = SectorSize,
        .xDeviceCharacteristics = DeviceCharacteristics,
        .xShmMap = nullptr,
        .xShmLock = nullptr,
        .xShmBarrier = nullptr,
        .xShmUnmap = nullptr,
        .xFetch = nullptr,
        .xUnfetch = nullptr,
    };
    return &methods;
  }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    MemoryDisk& disk = DiskOf(vfs);
    Lock lock(disk.mutex_);
    bool scratch = !name || !memory_disk::IsDurableKind(flags);
    std::string fileName = name ? name : "scratch-" + std::to_string(disk.nextScratch_++);
    DiskFiles& files = scratch ? disk.scratch_ : disk.files_;
    if (!files.count(fileName)) {
      if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
      files.emplace(fileName, std::string());
      if (!scratch) disk.history_.push_back({DiskOp::Kind::Create, fileName, 0, {}});
    }
    new (file) OpenFile{{Methods()}, &disk, fileName, scratch};
    if (outFlags) *outFlags = flags;
    return SQLITE_OK;
  }

  static int Delete(sqlite3_vfs* vfs, const char* name, int) {
    MemoryDisk& disk = DiskOf(vfs);
    Lock lock(disk.mutex_);
    if (disk.files_.erase(name)) disk.history_.push_back({DiskOp::Kind::Delete, name, 0, {}});
    return SQLITE_OK;
  }

  // As the system's layer does, an empty file counts as none.
  static int Access(sqlite3_vfs* vfs, const char* name, int what, int* result) {
    Lock lock(DiskOf(vfs).mutex_);
    const DiskFiles& files = DiskOf(vfs).files_;
    auto it = files.find(name);
    *result = it != files.end() && (what != SQLITE_ACCESS_EXISTS || !it->second.empty());
    return SQLITE_OK;
  }

  static int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    if (int(std::strlen(name)) >= size) return SQLITE_CANTOPEN;
    std::strcpy(out, name);
    return SQLITE_OK;
  }

  // Time and randomness come from the system's layer.
  static int Randomness(sqlite3_vfs*, int n, char* out) { return System()->xRandomness(System(), n, out); }
  static int Sleep(sqlite3_vfs*, int micros) { return System()->xSleep(System(), micros); }
  static int CurrentTime(sqlite3_vfs*, double* now) { return System()->xCurrentTime(System(), now); }
  static int LastError(sqlite3_vfs*, int, char*) { return 0; }
};

inline MemoryDisk::MemoryDisk(std::string vfsName) : name_(std::move(vfsName)) {
  vfs_.iVersion = 1;
  vfs_.szOsFile = sizeof(memory_disk::OpenFile);
  vfs_.mxPathname = 1024;
  vfs_.zName = name_.c_str();
  vfs_.pAppData = this;
  vfs_.xOpen = MemoryDiskLayer::Open;
  vfs_.xDelete = MemoryDiskLayer::Delete;
  vfs_.xAccess = MemoryDiskLayer::Access;
  vfs_.xFullPathname = MemoryDiskLayer::FullPathname;
  vfs_.xRandomness = MemoryDiskLayer::Randomness;
  vfs_.xSleep = MemoryDiskLayer::Sleep;
  vfs_.xCurrentTime = MemoryDiskLayer::CurrentTime;
  vfs_.xGetLastError = MemoryDiskLayer::LastError;
  if (sqlite3_vfs_register(&vfs_, 0) != SQLITE_OK) throw std::runtime_error("could not register " + name_);
}

inline MemoryDisk::~MemoryDisk() { sqlite3_vfs_unregister(&vfs_); }

inline void MemoryDisk::Restart(DiskFiles files) {
  std::lock_guard lock(mutex_);
  files_ = std::move(files);
  history_.clear();
  writes_.clear();
}

inline size_t MemoryDisk::Used() const {
  size_t total = 0;
  for (auto& [name, bytes] : files_) total += bytes.size();
  return total;
}

}  // namespace testsupport
