#include "platform/scene/SceneReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

// Builds the JSON value of a text in one pass, refusing nesting deeper than
// kMaxJsonDepth as soon as it is reached: a file of a million brackets is
// refused after a hundred of them. (The library's own parser callback could
// judge the depth too, but it rescans each container for discarded values after
// every element, which makes long lists quadratic; a check pass before the
// library's parse read every scene twice.)
class DepthLimitedBuilder {
 public:
  explicit DepthLimitedBuilder(json& root) : root_(root) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool v) { return Value(v); }
  bool number_integer(json::number_integer_t v) { return Value(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Value(v); }
  bool string(json::string_t& v) { return Value(std::move(v)); }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }
  bool key(json::string_t& k) {
    if (TooDeep()) return false;
    key_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t byte, const std::string&, const json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." → keep the useful part.
    std::string what = e.what();
    if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    return Fail("invalid JSON at byte " + std::to_string(byte) + ": " + what);
  }

  const std::string& error() const { return error_; }

 private:
  // Puts `value` where the parser is: the root, the next item of a list, or
  // the value of the key just read.
  json* Place(json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& container = *open_.back();
    if (container.is_array()) {
      auto& items = container.get_ref<json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    auto& members = container.get_ref<json::object_t&>();
    return &members.insert_or_assign(std::move(key_), std::move(value)).first->second;
  }
  // `open_` holds the containers around the value at hand.
  bool TooDeep() {
    if (open_.size() <= size_t(SceneReader::kMaxJsonDepth)) return false;
    Fail("nested more than " + std::to_string(SceneReader::kMaxJsonDepth) + " levels deep");
    return true;
  }
  bool Value(json&& value) {
    if (TooDeep()) return false;
    Place(std::move(value));
    return true;
  }
  bool Open(json&& container) {
    if (TooDeep()) return false;
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }
  bool Fail(std::string error) {
    error_ = std::move(error);
    return false;
  }

  json& root_;
  std::vector<json*> open_;
  std::string key_;
  std::string error_;
};

}  // namespace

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

}  // namespace

// One open, one fstat and the reads: a scene load reads dozens of small
// template files, and a stream's buffer and a stat before the open cost more
// than the reading itself. Opened without blocking, so that a pipe in place of
// a scene cannot stop the game; only a regular file is read.
Expected<std::string> SceneReader::ReadFile(const std::filesystem::path& path, std::string_view absent) {
  OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd() < 0) {
    std::error_code ec;
    return Unexpected(std::filesystem::is_regular_file(path, ec) ? std::string("cannot be read") : std::string(absent));
  }
  struct stat about;
  if (::fstat(file.fd(), &about) != 0) return Unexpected("cannot be read");
  if (!S_ISREG(about.st_mode)) return Unexpected(std::string(absent));
  auto size = uint64_t(about.st_size);
  if (size > kMaxFileBytes) return Unexpected("is " + std::to_string(size) + " bytes, more than a scene may be");
  std::string text(size, '\0');
  // A file that shrank since its size was taken is read as far as it goes;
  // one that grew, only as far as that size.
  size_t done = 0;
  while (done < text.size()) {
    ssize_t got = ::read(file.fd(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Unexpected("cannot be read");
    if (got == 0) break;
    done += size_t(got);
  }
  text.resize(done);
  return text;
}

Expected<json> SceneReader::ParseJson(std::string_view text) {
  json root;
  DepthLimitedBuilder builder(root);
  if (!json::sax_parse(text.begin(), text.end(), &builder)) return Unexpected(builder.error());
  return root;
}

bool IsSafeRelativePath(const std::filesystem::path& path) {
  if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

}  // namespace engine
