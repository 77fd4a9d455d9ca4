#include "platform/store/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/store/StoreReporter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Far beyond what a player ever collects; only stops a runaway loop.
constexpr int kMaxKeptStores = 100000;

fs::path WithSuffix(fs::path file, std::string_view suffix) {
  file += std::string(suffix);
  return file;
}

bool Taken(const fs::path& name) {
  std::error_code ec;
  // symlink_status: a dangling link still holds the name.
  return fs::exists(fs::symlink_status(name, ec)) || (ec && ec != std::errc::no_such_file_or_directory);
}

bool AnyTaken(const fs::path& aside) {
  if (Taken(aside)) return true;
  for (auto suffix : kStoreCompanionSuffixes)
    if (Taken(WithSuffix(aside, suffix))) return true;
  return false;
}

// A rename that fails with EEXIST rather than replace a file that appeared
// under the new name in the meantime. Returns 0 or the errno.
int MoveWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file systems have no hard links (link() fails with EMLINK)
  // and no rename that refuses a taken name. Nothing but the page itself uses
  // its files, so no one can take the name between the look and the move.
  if (Taken(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#else
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // Filesystems without the no-replace rename: a hard link also refuses a taken name.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    int error = errno;
    ::unlink(to.c_str());  // only the link just made; the file stays under its old name
    return error;
  }
  return 0;
#endif
}

std::string MoveError(const fs::path& from, int error) {
  return "could not move " + QuotedForReport(from.string()) + ": " + std::strerror(error);
}

}  // namespace

KeptAside KeepAside(const fs::path& file) {
  for (int n = 1; n <= kMaxKeptStores; ++n) {
    fs::path aside = WithSuffix(file, ".broken-" + std::to_string(n));
    if (AnyTaken(aside)) continue;
    int error = MoveWithoutReplacing(file, aside);
    if (error == EEXIST) continue;
    if (error) return {{}, MoveError(file, error)};
    for (auto suffix : kStoreCompanionSuffixes) {
      fs::path companion = WithSuffix(file, suffix);
      if (!Taken(companion)) continue;
      if (int e = MoveWithoutReplacing(companion, WithSuffix(aside, suffix))) return {aside, MoveError(companion, e)};
    }
    return {aside, {}};
  }
  return {{}, "every name up to " + QuotedForReport(file.string() + ".broken-" + std::to_string(kMaxKeptStores)) + " is taken"};
}

}  // namespace engine
