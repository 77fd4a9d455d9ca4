#include "desktop/render/Screenshot.h"

#include "desktop/render/Gl.h"

#include <cstring>
#include <vector>

#include <stb/stb_image_write.h>

namespace desktop {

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
  if (!stbi_write_png(file.string().c_str(), width, height, 3, rows.data(), width * 3))
    return engine::Unexpected("cannot write " + file.string());
  return {};
}

}  // namespace desktop
