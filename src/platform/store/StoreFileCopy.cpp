#include "platform/store/StoreFileCopy.h"

#include "platform/store/StoreFiles.h"
#include "platform/store/StoreWriteLog.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

StoreFile CopyFailure(std::string reason) {
  StoreFile out;
  out.failure = StoreFailure{StoreTrouble::Unavailable, std::move(reason)};
  return out;
}

// The companions that carry data: the log, a rollback journal and the
// store's write log. The shared-memory index is rebuilt from the log.
constexpr std::string_view kCopiedCompanions[] = {"-wal", "-journal", kWriteLogSuffix};

// A folder of our own, removed with what it holds when the copy is read.
class CopyFolder {
 public:
  explicit CopyFolder(std::error_code& ec) {
    std::string pattern = (fs::temp_directory_path(ec) / "truckgame-store-copy-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    if (!ec && path_.empty()) ec = std::error_code(errno, std::generic_category());
  }
  ~CopyFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  CopyFolder(const CopyFolder&) = delete;
  CopyFolder& operator=(const CopyFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The copy takes the original's mode bits; ours must be writable, or SQLite
// would find it read-only too.
bool CopyForReading(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (!fs::copy_file(from, to, ec)) return false;
  fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
  return !ec;
}

}  // namespace

StoreFile ReadStoreCopy(const fs::path& file) {
  std::error_code ec;
  CopyFolder folder(ec);
  if (ec) return CopyFailure("could not make a folder to read a copy in: " + ec.message());
  fs::path copy = folder.path() / file.filename();
  if (!CopyForReading(file, copy, ec)) return CopyFailure("could not copy it to read it: " + ec.message());
  for (std::string_view suffix : kCopiedCompanions) {
    fs::path companion = file.string() + std::string(suffix);
    if (!fs::exists(companion, ec)) continue;
    if (!CopyForReading(companion, copy.string() + std::string(suffix), ec))
      return CopyFailure("could not copy its " + std::string(suffix.substr(1)) + " to read it: " + ec.message());
  }
  StoreFile read = OpenStoreFile(copy, {}, StoreFileUse::ReadOnly, file);
  read.db.reset();  // before the folder goes
  if (read.failure) return read;
  // Writes that a store on its own thread had not yet saved into the file.
  for (const LoggedWrite& write : StoreWriteLog::ReadAfter(copy, {}, read.lastWrite).writes)
    for (auto& [key, value] : write.values) read.values.insert_or_assign(key, value);
  return read;
}

}  // namespace engine
