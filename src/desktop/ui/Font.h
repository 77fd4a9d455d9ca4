#pragma once
// The game's typeface (DejaVu Sans Bold, else DejaVu Sans) baked with
// stb_truetype into one atlas at several pixel sizes. A text is drawn from the
// smallest baked size at least as large as it appears on screen, so glyphs are
// only ever scaled down a little and stay crisp.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <stb/stb_truetype.h>

#include "desktop/ui/UiBatch.h"
#include "platform/engine/Expected.h"
#include "platform/engine/Ui.h"

namespace desktop {

class Font {
 public:
  // Loads the first font file that exists and bakes its atlas; false when
  // there is none. Needs no GL context, so it may run on another thread while
  // the window opens.
  engine::Expected<void> Bake();
  // Puts the baked atlas into a texture (on the GL thread, after Bake).
  void Upload();
  engine::Expected<void> Load() {
    auto baked = Bake();
    if (baked) Upload();
    return baked;
  }
  GLuint texture() const { return texture_; }
  // Where the atlas is plain white (flat shapes sample there).
  static constexpr float kWhiteU = 4.0f / 2048.0f, kWhiteV = (2048.0f - 4.0f) / 2048.0f;
  const std::string& path() const { return path_; }

  // Width in pixels of one line of `text` at `pixelSize`.
  float Measure(std::string_view text, float pixelSize) const;
  float LineHeight(float pixelSize) const { return pixelSize * lineGap_; }

  // Draws `text` into `box`: wrapped at the box's width, centred vertically,
  // aligned horizontally; shrunk (down to 55 %) when it does not fit.
  void Draw(UiBatch& batch, std::string_view text, const Box& box, float pixelSize, engine::Color color,
            engine::TextAlign align);

 private:
  static constexpr int kAtlasWidth = 2048, kAtlasHeight = 2048, kWhiteRows = 8;
  static constexpr int kFirstChar = 32, kCharCount = 224;  // printable ASCII and Latin-1
  static constexpr std::array<float, 7> kSizes{14, 20, 28, 40, 56, 80, 120};

  struct Line {
    size_t begin, end;
    float width;
  };
  int BakeFor(float pixelSize) const;
  void Wrap(std::string_view text, float pixelSize, float maxWidth);
  void DrawLine(UiBatch& batch, std::string_view text, float x, float baseline, float pixelSize, engine::Color color);

  std::vector<unsigned char> fontData_;
  std::vector<unsigned char> atlas_;  // until uploaded
  std::array<std::array<stbtt_packedchar, kCharCount>, kSizes.size()> chars_{};
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 1.2f;  // per pixel of size
  GLuint texture_ = 0;
  std::string path_;
  std::vector<Line> lines_;
};

// The next code point of UTF-8 text at `i` (advancing it); '?' for bad bytes.
uint32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace desktop
