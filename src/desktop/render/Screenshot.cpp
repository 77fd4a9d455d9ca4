#include "desktop/render/Screenshot.h"

#include "desktop/render/Gl.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "platform/core/Echo.h"

namespace desktop {

namespace {

// Writes `bytes` to `file`, every write and the close checked: a full disk
// (or /dev/full) fails here, where the image library would have said nothing.
engine::Expected<void> WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  auto failed = [&](int error) {
    return engine::Unexpected("cannot write " + engine::Printable(file.string()) + " (" + std::strerror(error) + ")");
  };
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return failed(errno);
  for (size_t done = 0; done < bytes.size();) {
    ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      int error = wrote < 0 ? errno : ENOSPC;
      ::close(fd);
      return failed(error);
    }
    done += size_t(wrote);
  }
  if (::close(fd) != 0) return failed(errno);
  return {};
}

}  // namespace

engine::Expected<void> WriteScreenshot(const std::filesystem::path& file, int width, int height) {
  std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);  // GL's default, for whatever reads next
  // GL's rows run bottom-up, PNG's top-down; alpha is made opaque (the window has none).
  std::vector<unsigned char> rows(size_t(width) * size_t(height) * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* from = &pixels[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
      std::memcpy(&rows[(size_t(y) * size_t(width) + size_t(x)) * 3], from, 3);
    }
  if (file.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 3, rows.data(), width * 3) || png.empty())
    return engine::Unexpected("cannot make the picture for " + engine::Printable(file.string()));
  return WriteWhole(file, png);
}

}  // namespace desktop
