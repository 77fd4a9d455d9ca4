#pragma once
// The game's typeface (DejaVu Sans Bold, else DejaVu Sans) baked with
// stb_truetype into one atlas at several pixel sizes. A text is drawn from the
// smallest baked size at least as large as it appears on screen, so glyphs are
// only ever scaled down a little and stay crisp.
//
// A size is baked the first time a text needs it, and the window bakes one
// more size at each frame (BakeNext) until all are: the first frame waits only
// for the sizes it shows, and nothing needs a thread (the browser has none).
//
// The atlas is one channel (alpha), 2048x1024: every size fits it in any
// order of baking (the skyline packer of stb_rect_pack; the worst order takes
// 946 rows of DejaVu Sans Bold). It lives on the GPU only: a size's glyphs are
// drawn into a band of rows of their own and each glyph goes up with the one
// row and column of padding that filtering reads around it, never whole rows,
// which would wipe the glyphs of the sizes baked before into the same rows.

#include "desktop/render/Gl.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// stb_truetype packs with stb_rect_pack where it is included first.
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "desktop/render/GlObject.h"
#include "desktop/ui/UiBatch.h"
#include "platform/core/Expected.h"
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
  // after Read); sizes baked later go into it as they are baked.
  void Upload();
  engine::Expected<void> Load() {
    auto read = Read();
    if (read) Upload();
    return read;
  }
  // Bakes one size not baked yet; false when every size is.
  bool BakeNext();
  int bakedSizes() const;
  GLuint texture() const { return texture_.id(); }
  static constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024, kWhiteRows = 8;
  // Where the atlas is plain white (flat shapes sample there).
  static constexpr float kWhiteU = 4.0f / kAtlasWidth, kWhiteV = (kAtlasHeight - 4.0f) / kAtlasHeight;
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
  static constexpr int kFirstChar = 32, kCharCount = 224;  // printable ASCII and Latin-1
  static constexpr std::array<float, 7> kSizes{14, 20, 28, 40, 56, 80, 120};

  struct Line {
    size_t begin, end;
    float width;
  };
  // A baked size's glyphs, drawn into rows of their own, waiting to go into
  // the atlas texture (until Upload has made it).
  struct Band {
    int firstRow = 0;
    std::vector<unsigned char> pixels;  // kAtlasWidth a row
    struct Glyph {
      int x, y, width, height;  // in the atlas, with the padding before and after
    };
    std::vector<Glyph> glyphs;
  };
  // The size `pixelSize` is drawn from, baked.
  int BakeFor(float pixelSize);
  void Bake(size_t size);
  void UploadBands();
  void Wrap(std::string_view text, float pixelSize, float maxWidth);
  void DrawLine(UiBatch& batch, std::string_view text, float x, float baseline, float pixelSize, engine::Color color);

  std::vector<unsigned char> fontData_;
  stbtt_fontinfo info_{};  // reads fontData_
  stbtt_pack_context pack_{};  // where glyphs go in the atlas; draws into no pixels of its own
  bool packing_ = false;
  std::array<std::array<stbtt_packedchar, kCharCount>, kSizes.size()> chars_{};
  std::array<bool, kSizes.size()> baked_{};
  std::vector<Band> bands_;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 1.2f;  // per pixel of size
  GlTexture texture_;  // the atlas, once uploaded
  std::string path_;
  std::vector<Line> lines_;
};

// The next code point of UTF-8 text at `i` (advancing it); '?' for bad bytes.
uint32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace desktop
