#pragma once
// The game's typeface (DejaVu Sans Bold, else DejaVu Sans) baked with
// stb_truetype into one atlas at several pixel sizes. A text is drawn from the
// smallest baked size at least as large as it appears on screen, so glyphs are
// only ever scaled down a little and stay crisp.
//
// A size is baked the first time a text needs it, and the window bakes one
// more size at each frame (BakeNext) until all are: the first frame waits only
// for the sizes it shows, and nothing needs a thread (the browser has none).

#include "desktop/render/Gl.h"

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
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads the first font file that exists (the build's own place for it,
  // then the system's); the reason when there is none. Needs no GL context.
  engine::Expected<void> Read();
  // Makes the atlas texture, with every size baked so far (on the GL thread,
  // after Read); sizes baked later go into it as they are.
  void Upload();
  engine::Expected<void> Load() {
    auto read = Read();
    if (read) Upload();
    return read;
  }
  // Bakes one size not baked yet; false when every size is.
  bool BakeNext();
  int bakedSizes() const;
  GLuint texture() const { return texture_; }
  // Where the atlas is plain white (flat shapes sample there).
  static constexpr float kWhiteU = 4.0f / 2048.0f, kWhiteV = (2048.0f - 4.0f) / 2048.0f;
  const std::string& path() const { return path_; }

  // Width in pixels of one line of `text` at `pixelSize` (bakes the size it
  // is measured in, if it was not).
  float Measure(std::string_view text, float pixelSize);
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
  // The size `pixelSize` is drawn from, baked.
  int BakeFor(float pixelSize);
  void Bake(size_t size);
  void UploadRows(int first, int end);
  void Wrap(std::string_view text, float pixelSize, float maxWidth);
  void DrawLine(UiBatch& batch, std::string_view text, float x, float baseline, float pixelSize, engine::Color color);

  std::vector<unsigned char> fontData_;
  std::vector<unsigned char> atlas_;  // kept: later sizes are packed into it
  stbtt_pack_context pack_{};
  bool packing_ = false;
  std::array<std::array<stbtt_packedchar, kCharCount>, kSizes.size()> chars_{};
  std::array<bool, kSizes.size()> baked_{};
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 1.2f;  // per pixel of size
  GLuint texture_ = 0;
  std::string path_;
  std::vector<Line> lines_;
};

// The next code point of UTF-8 text at `i` (advancing it); '?' for bad bytes.
uint32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace desktop
