/*
 * Gives SQLite a disk made of strings in memory, through a VFS whose callbacks work on a
 * MemoryDisk. Opening a file builds an OpenFile in memory that SQLite provides, and each later
 * call finds the file's bytes from it by name. Databases, WAL files and main journals count
 * against the capacity and have their changes recorded in order; any other file is scratch and has
 * neither. SQLite reaches the disk through plain pointers, so connections have to be closed before
 * it is destroyed.
 */
#include "MemoryDisk.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace storetest {

namespace {

// What SQLite holds for each open file: its methods first, then ours.
struct OpenFile {
  // Has to stay the first member: SQLite hands back a pointer to this part, and Of casts it to the
  // whole.
  sqlite3_file base;
  MemoryDisk* disk;
  std::string name;
  bool scratch;  // one of SQLite's temporary files
};

OpenFile& Of(sqlite3_file* file) { return *reinterpret_cast<OpenFile*>(file); }

// A file that SQLite wants deleted on closing is scratch even if its kind is a durable one.
bool IsDurableKind(int flags) {
  return (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) &&
         !(flags & SQLITE_OPEN_DELETEONCLOSE);
}

}  // namespace

// SQLite's callbacks, with access to the disk's insides.
struct MemoryDiskLayer {
  // The default VFS. MemoryDisk registers itself as a non-default one, so this does not lead back
  // to the disk and the forwarding calls below end in the system's layer.
  static sqlite3_vfs* System() { return sqlite3_vfs_find(nullptr); }
  static MemoryDisk& DiskOf(sqlite3_vfs* vfs) { return *static_cast<MemoryDisk*>(vfs->pAppData); }

  // Looks the name up at each call, so a file deleted or replaced by Restart while open is
  // noticed. Null means the file is gone, which the callers have to check.
  static std::string* Bytes(OpenFile& f) {
    DiskFiles& files = f.scratch ? f.disk->scratch_ : f.disk->files_;
    auto it = files.find(f.name);
    return it == files.end() ? nullptr : &it->second;
  }

  static void Record(OpenFile& f, DiskOp op) {
    if (!f.scratch) f.disk->history_.push_back(std::move(op));
  }

  static int Close(sqlite3_file* file) {
    OpenFile& f = Of(file);
    // The name is needed here, so this comes before the destructor. That one is called by hand
    // because SQLite owns the memory and knows nothing of the string in it.
    if (f.scratch) f.disk->scratch_.erase(f.name);
    f.~OpenFile();
    return SQLITE_OK;
  }

  static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    std::string* bytes = Bytes(Of(file));
    if (!bytes) return SQLITE_IOERR_READ;
    // For a file of 100 bytes, a read of 64 at offset 80 has min(20, 64) = 20 bytes and 44 zeros
    // after them. Comparing first keeps the subtraction from wrapping around when the offset is
    // past the end.
    size_t have = offset < sqlite3_int64(bytes->size()) ? std::min(bytes->size() - size_t(offset), size_t(amount)) : 0;
    if (have) std::memcpy(out, bytes->data() + offset, have);
    if (have == size_t(amount)) return SQLITE_OK;
    // SQLite expects the part past the end to read as zeros.
    std::memset(static_cast<char*>(out) + have, 0, size_t(amount) - have);
    return SQLITE_IOERR_SHORT_READ;
  }

  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    OpenFile& f = Of(file);
    std::string* bytes = Bytes(f);
    if (!bytes) return SQLITE_IOERR_WRITE;
    size_t end = size_t(offset) + size_t(amount);
    // Only growth needs room: on a full disk, writes within a file's present size still succeed.
    // Filling the capacity exactly is allowed. The check comes before any change, so a refused
    // write leaves both bytes and history as they were.
    if (!f.scratch && end > bytes->size() && f.disk->capacity_ &&
        f.disk->used() + (end - bytes->size()) > *f.disk->capacity_)
      return SQLITE_FULL;
    if (end > bytes->size()) bytes->resize(end, '\0');
    std::memcpy(bytes->data() + offset, data, size_t(amount));
    // Keeps a copy of the data, since SQLite's buffer is only good during the call.
    Record(f, {DiskOp::Kind::Write, f.name, offset, std::string(static_cast<const char*>(data), size_t(amount))});
    return SQLITE_OK;
  }

  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    OpenFile& f = Of(file);
    std::string* bytes = Bytes(f);
    if (!bytes) return SQLITE_IOERR_TRUNCATE;
    // Only ever shortens: a size at or past the end leaves the bytes alone, though the call is
    // still recorded.
    if (size_t(size) < bytes->size()) bytes->resize(size_t(size));
    Record(f, {DiskOp::Kind::Truncate, f.name, size, {}});
    return SQLITE_OK;
  }

  // Nothing has to be flushed; the entry marks which recorded writes came before the sync.
  static int Sync(sqlite3_file* file, int) {
    OpenFile& f = Of(file);
    Record(f, {DiskOp::Kind::Sync, f.name, 0, {}});
    return SQLITE_OK;
  }

  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    std::string* bytes = Bytes(Of(file));
    *size = bytes ? sqlite3_int64(bytes->size()) : 0;
    return SQLITE_OK;
  }

  // One process on the disk: every lock is granted.
  static int Lock(sqlite3_file*, int) { return SQLITE_OK; }
  static int CheckReservedLock(sqlite3_file*, int* held) {
    *held = 0;
    return SQLITE_OK;
  }
  // Tells SQLite that no file control is handled here, so it goes on with its own defaults.
  static int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
  static int SectorSize(sqlite3_file*) { return 512; }
  // As the system's own layer: a write never disturbs bytes outside it.
  static int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }

  // One static table for all files, since each open file keeps a pointer to it.
  static const sqlite3_io_methods* Methods() {
    static const sqlite3_io_methods methods = {
        .iVersion = 1,  // no shared memory, no memory mapping
        .xClose = Close,
        .xRead = Read,
        .xWrite = Write,
        .xTruncate = Truncate,
        .xSync = Sync,
        .xFileSize = FileSize,
        .xLock = Lock,
        .xUnlock = Lock,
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
    bool scratch = !name || !IsDurableKind(flags);
    // SQLite passes no name for a temporary file. The counter gives each its own, so two of them
    // open at once don't share bytes.
    std::string fileName = name ? name : "scratch-" + std::to_string(disk.nextScratch_++);
    DiskFiles& files = scratch ? disk.scratch_ : disk.files_;
    if (!files.count(fileName)) {
      if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
      files.emplace(fileName, std::string());
      if (!scratch) disk.history_.push_back({DiskOp::Kind::Create, fileName, 0, {}});
    }
    // Built in place in the szOsFile bytes SQLite set aside; Close ends its life.
    new (file) OpenFile{{Methods()}, &disk, fileName, scratch};
    if (outFlags) *outFlags = flags;
    return SQLITE_OK;
  }

  static int Delete(sqlite3_vfs* vfs, const char* name, int) {
    MemoryDisk& disk = DiskOf(vfs);
    // Deleting a file that is not there succeeds too, but leaves no entry in the history.
    if (disk.files_.erase(name)) disk.history_.push_back({DiskOp::Kind::Delete, name, 0, {}});
    return SQLITE_OK;
  }

  // As the system's layer does, an empty file counts as none.
  static int Access(sqlite3_vfs* vfs, const char* name, int what, int* result) {
    const DiskFiles& files = DiskOf(vfs).files_;
    auto it = files.find(name);
    *result = it != files.end() && (what != SQLITE_ACCESS_EXISTS || !it->second.empty());
    return SQLITE_OK;
  }

  static int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    // The closing zero needs room as well: with a size of 10, a name of 9 characters fits and one
    // of 10 is refused.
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

MemoryDisk::MemoryDisk(std::string vfsName) : name_(std::move(vfsName)) {
  vfs_.iVersion = 1;
  vfs_.szOsFile = sizeof(OpenFile);
  vfs_.mxPathname = 1024;
  // SQLite keeps the pointers to vfs_, to this name and to the disk itself, so the object has to
  // stay at its address while registered.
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

MemoryDisk::~MemoryDisk() { sqlite3_vfs_unregister(&vfs_); }

// Puts other durable files in place and starts the history afresh, so the new contents have no
// entries of their own. The capacity and scratch files stay as they are.
void MemoryDisk::Restart(DiskFiles files) {
  files_ = std::move(files);
  history_.clear();
}

// Added up anew at each call, and without scratch files, which take no room on this disk.
size_t MemoryDisk::used() const {
  size_t total = 0;
  for (auto& [name, bytes] : files_) total += bytes.size();
  return total;
}

}  // namespace storetest
