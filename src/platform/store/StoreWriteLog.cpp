#include "platform/store/StoreWriteLog.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A record: the length of its body, the body, and the body's CRC-32.
// Body: the write's number, how many values, then each value as the length
// of its key, the key's bytes and the value. Little-endian throughout.
constexpr size_t kLengthBytes = 4, kChecksumBytes = 4, kNumberBytes = 8, kCountBytes = 4;

uint32_t Crc32(const unsigned char* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> made{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      made[i] = c;
    }
    return made;
  }();
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

void Put(std::string& out, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
}

std::string Encode(const LoggedWrite& write) {
  std::string body;
  Put(body, write.number, kNumberBytes);
  Put(body, write.values.size(), kCountBytes);
  for (auto& [key, value] : write.values) {
    Put(body, key.size(), kLengthBytes);
    body += key;
    Put(body, uint32_t(value), 4);
  }
  std::string record;
  Put(record, body.size(), kLengthBytes);
  record += body;
  Put(record, Crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()), kChecksumBytes);
  return record;
}

// Reads what a record holds, refusing anything that runs past its end.
class Reader {
 public:
  Reader(const std::string& bytes, size_t at, size_t end) : bytes_(bytes), at_(at), end_(end) {}
  bool Take(uint64_t& value, size_t count) {
    if (end_ - at_ < count) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) value |= uint64_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += count;
    return true;
  }
  bool TakeText(std::string& text, size_t count) {
    if (end_ - at_ < count) return false;
    text.assign(bytes_, at_, count);
    at_ += count;
    return true;
  }
  bool done() const { return at_ == end_; }
  size_t left() const { return end_ - at_; }

 private:
  const std::string& bytes_;
  size_t at_, end_;
};

// The record at `at`, and where the next one starts; nothing when no whole,
// unharmed record starts there.
std::optional<LoggedWrite> DecodeAt(const std::string& bytes, size_t& at) {
  Reader head(bytes, at, bytes.size());
  uint64_t length = 0, checksum = 0;
  if (!head.Take(length, kLengthBytes) || length < kNumberBytes + kCountBytes ||
      length + kChecksumBytes > head.left())
    return std::nullopt;
  size_t body = at + kLengthBytes;
  Reader tail(bytes, body + length, bytes.size());
  tail.Take(checksum, kChecksumBytes);
  if (Crc32(reinterpret_cast<const unsigned char*>(bytes.data() + body), length) != checksum) return std::nullopt;
  Reader reader(bytes, body, body + length);
  LoggedWrite write;
  uint64_t count = 0;
  reader.Take(write.number, kNumberBytes);
  reader.Take(count, kCountBytes);
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t keyLength = 0, value = 0;
    std::string key;
    if (!reader.Take(keyLength, kLengthBytes) || !reader.TakeText(key, keyLength) || !reader.Take(value, 4))
      return std::nullopt;
    write.values.insert_or_assign(std::move(key), int32_t(uint32_t(value)));
  }
  if (!reader.done()) return std::nullopt;
  at = body + length + kChecksumBytes;
  return write;
}

sqlite3_vfs* FindVfs(const StoreVfs& name) { return sqlite3_vfs_find(name.empty() ? nullptr : name.c_str()); }

StoreFailure Unavailable(std::string reason) { return {StoreTrouble::Unavailable, std::move(reason)}; }

StoreFailure LayerFailure(int rc) {
  return {(rc & 0xff) == SQLITE_FULL ? StoreTrouble::NoRoom : StoreTrouble::Unavailable, sqlite3_errstr(rc)};
}

fs::path LogOf(const fs::path& store) { return store.string() + std::string(kWriteLogSuffix); }

}  // namespace

// The layer's own file object in memory of its size, and the name it keeps
// while the file is open; closed with its owner.
struct StoreWriteLog::OpenedFile {
  explicit OpenedFile(sqlite3_vfs* vfs) : bytes(new char[size_t(vfs->szOsFile)]()) {}
  ~OpenedFile() {
    if (opened) file()->pMethods->xClose(file());
    sqlite3_free_filename(name);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  sqlite3_file* file() { return reinterpret_cast<sqlite3_file*>(bytes.get()); }

  std::unique_ptr<char[]> bytes;
  sqlite3_filename name = nullptr;
  bool opened = false;
};

namespace {

using OpenedFile = StoreWriteLog::OpenedFile;

// Opens `path` through `vfs`; the result is not opened when `path` is not
// there and `create` is false.
std::optional<StoreFailure> OpenThrough(sqlite3_vfs* vfs, const fs::path& path, bool create, OpenedFile& into) {
  std::string full(size_t(vfs->mxPathname) + 1, '\0');
  if (vfs->xFullPathname(vfs, path.c_str(), int(full.size()), full.data()) != SQLITE_OK)
    return Unavailable("its write log has no usable name");
  into.name = sqlite3_create_filename(full.c_str(), "", "", 0, nullptr);
  if (!into.name) return Unavailable("out of memory");
  int exists = 0;
  if (!create && (vfs->xAccess(vfs, into.name, SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK || !exists))
    return std::nullopt;
  // A file of its own kind for the layer: a journal would take the mode of a
  // store file that may not be there yet.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_SUPER_JOURNAL | (create ? SQLITE_OPEN_CREATE : 0), got = 0;
  int rc = vfs->xOpen(vfs, into.name, into.file(), flags, &got);
  if (rc != SQLITE_OK) {
    // A file layer that fails to open leaves nothing to close.
    return Unavailable("could not open its write log (" + std::string(sqlite3_errstr(rc)) + ")");
  }
  into.opened = true;
  if (got & SQLITE_OPEN_READONLY) return StoreFailure{StoreTrouble::ReadOnly, "its write log cannot be written"};
  return std::nullopt;
}

std::string ReadAll(sqlite3_file* file) {
  sqlite3_int64 size = 0;
  if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size <= 0) return {};
  std::string bytes(size_t(size), '\0');
  if (file->pMethods->xRead(file, bytes.data(), int(size), 0) != SQLITE_OK) return {};
  return bytes;
}

}  // namespace

StoreWriteLog::StoreWriteLog(const fs::path& store, const StoreVfs& vfs, const LogContents& found)
    : file_(LogOf(store)),
      vfs_(FindVfs(vfs)),
      end_(found.end),
      lastAppended_(found.writes.empty() ? 0 : found.writes.back().number) {}

StoreWriteLog::~StoreWriteLog() = default;

// The log's file stays open from its first use to the store's close.
std::optional<StoreFailure> StoreWriteLog::OpenFile(bool create) {
  if (open_) return std::nullopt;
  if (!vfs_) return Unavailable("its file layer is not there");
  auto file = std::make_unique<OpenedFile>(vfs_);
  if (auto failure = OpenThrough(vfs_, file_, create, *file)) return failure;
  if (file->opened) open_ = std::move(file);
  return std::nullopt;
}

std::optional<StoreFailure> StoreWriteLog::Append(const LoggedWrite& write) {
  std::lock_guard lock(mutex_);
  if (auto failure = OpenFile(true)) return failure;
  if (!open_) return Unavailable("could not make its write log");
  std::string record = Encode(write);
  sqlite3_file* file = open_->file();
  int rc = file->pMethods->xWrite(file, record.data(), int(record.size()), end_);
  if (rc != SQLITE_OK) return LayerFailure(rc);
  end_ += int64_t(record.size());
  lastAppended_ = write.number;
  return std::nullopt;
}

void StoreWriteLog::ClearUpTo(uint64_t upTo) {
  std::lock_guard lock(mutex_);
  if (lastAppended_ > upTo || OpenFile(false) || !open_) return;
  sqlite3_file* file = open_->file();
  if (file->pMethods->xTruncate(file, 0) == SQLITE_OK) end_ = 0;
}

void StoreWriteLog::CutTail() {
  std::lock_guard lock(mutex_);
  if (OpenFile(false) || !open_) return;
  sqlite3_file* file = open_->file();
  sqlite3_int64 size = 0;
  if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size <= end_) return;
  // The cut is synced: a power cut must not bring the tail back under the
  // records that follow.
  if (file->pMethods->xTruncate(file, end_) == SQLITE_OK) file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

LogContents StoreWriteLog::ReadAfter(const fs::path& store, const StoreVfs& vfs, uint64_t after) {
  LogContents found;
  sqlite3_vfs* layer = FindVfs(vfs);
  if (!layer) return found;
  OpenedFile file(layer);
  if (OpenThrough(layer, LogOf(store), false, file) || !file.opened) return found;
  const std::string bytes = ReadAll(file.file());
  size_t at = 0;
  uint64_t expected = after + 1;
  while (auto write = DecodeAt(bytes, at)) {
    // Writes that the store file holds already count for nothing; after
    // them, the run goes on only from the next number, one by one.
    if (write->number > after) {
      if (write->number != expected) break;
      ++expected;
      found.writes.push_back(std::move(*write));
    } else if (!found.writes.empty()) {
      break;
    }
    found.end = int64_t(at);
  }
  return found;
}

}  // namespace engine
