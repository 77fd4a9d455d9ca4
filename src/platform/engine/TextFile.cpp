#include "platform/engine/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Closes a file descriptor when it goes.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string CannotBeRead(int error) { return "cannot be read (" + std::string(std::strerror(error)) + ")"; }

// What a name that is not a regular file names.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

std::string TooBig(const TextFileKind& kind, std::string size) {
  return "is " + size + " bytes, more than " + std::string(kind.what) + " may be";
}

}  // namespace

// One open, one fstat and the reads: a scene load reads dozens of small
// template files, and a stream's buffer and a stat before the open cost more
// than the reading itself.
Expected<std::string> ReadTextFile(const std::filesystem::path& path, const TextFileKind& kind) {
  OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.fd() < 0) {
    int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Unexpected(std::string(kind.absent));
    // A socket cannot be opened at all; say what it is rather than why.
    struct stat about;
    if (::stat(path.c_str(), &about) == 0 && !S_ISREG(about.st_mode)) return Unexpected(NotAFile(about.st_mode));
    return Unexpected(CannotBeRead(error));
  }
  struct stat about;
  if (::fstat(file.fd(), &about) != 0) return Unexpected(CannotBeRead(errno));
  if (!S_ISREG(about.st_mode)) return Unexpected(NotAFile(about.st_mode));
  auto size = uint64_t(about.st_size);
  if (size > kind.maxBytes) return Unexpected(TooBig(kind, std::to_string(size)));
  // The size is where reading starts, not where it ends: the kernel's own
  // files say 0 and hold more, and a file may grow while it is read. One byte
  // past the limit tells a file that is too big.
  std::string text(size_t(size) + 1, '\0');
  size_t done = 0;
  for (;;) {
    if (done == text.size()) {
      if (text.size() > kind.maxBytes) return Unexpected(TooBig(kind, "over " + std::to_string(kind.maxBytes)));
      text.resize(std::min(kind.maxBytes + 1, text.size() * 2 + 4096));
    }
    ssize_t got = ::read(file.fd(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Unexpected(CannotBeRead(errno));
    if (got == 0) break;
    done += size_t(got);
  }
  text.resize(done);
  return text;
}

}  // namespace engine
