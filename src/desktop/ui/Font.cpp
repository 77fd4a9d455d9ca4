#include "desktop/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace desktop {

namespace {

// Rows of glyphs are one byte a texel, so they go up byte-aligned; whatever
// uploads after the font finds GL's own alignment.
constexpr GLint kGlDefaultAlignment = 4;

// The build's own place first: the file the native build found when it was
// configured, or where the web build put it in the page's data.
const char* const kFontFiles[] = {
#ifdef TRUCK_FONT_FILE
    TRUCK_FONT_FILE,
#endif
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

// In one read of the size the file has (a byte at a time took as long
// again as the rest of the font's start).
bool ReadFile(const char* path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  out.resize(size_t(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size))) out.clear();
  return !out.empty();
}

}  // namespace

uint32_t NextCodePoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
  if (extra < 0 || i + size_t(extra) > text.size()) return '?';
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    unsigned char next = byte(i);
    if ((next & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

Font::~Font() {
  if (packing_) stbtt_PackEnd(&pack_);
}

engine::Expected<void> Font::Read() {
  for (const char* file : kFontFiles)
    if (ReadFile(file, fontData_)) {
      path_ = file;
      break;
    }
  if (fontData_.empty()) return engine::Unexpected("no DejaVu Sans font found (install fonts-dejavu-core)");
  if (!stbtt_InitFont(&info_, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0)))
    return engine::Unexpected(path_ + " is not a font stb_truetype can read");
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
  float unit = stbtt_ScaleForPixelHeight(&info_, 1.0f);
  ascent_ = float(ascent) * unit;
  descent_ = float(descent) * unit;
  lineGap_ = float(ascent - descent + gap) * unit;

  // Glyphs go above a strip of white at the end of the atlas, where the flat
  // shapes of the UI sample: one shader draws both. One texel of padding
  // before each glyph.
  packing_ = stbtt_PackBegin(&pack_, nullptr, kAtlasWidth, kAtlasHeight - kWhiteRows, kAtlasWidth, 1, nullptr);
  if (!packing_) return engine::Unexpected("no memory for the font atlas");
  lines_.reserve(16);
  return {};
}

void Font::Bake(size_t s) {
  if (baked_[s] || !packing_) return;
  baked_[s] = true;
  // Small sizes get horizontal oversampling for smoother positioning.
  stbtt_PackSetOversampling(&pack_, kSizes[s] < 40 ? 2 : 1, 1);
  stbtt_pack_range range{};
  range.font_size = kSizes[s];
  range.first_unicode_codepoint_in_range = kFirstChar;
  range.num_chars = kCharCount;
  range.chardata_for_range = chars_[s].data();
  // Every size fits: the atlas is made for all of them together (a glyph
  // that did not would have no advance, and FontTest would say so).
  std::array<stbrp_rect, kCharCount> rects{};
  const int n = stbtt_PackFontRangesGatherRects(&pack_, &info_, &range, 1, rects.data());
  stbtt_PackFontRangesPackRects(&pack_, rects.data(), n);

  // The rows the size's glyphs take, and each glyph with its padding: the
  // column and row before it (packed with it) and the ones after it (the
  // next glyph's padding, or nothing's), which linear filtering reads too.
  Band band;
  int last = -1;
  band.firstRow = kAtlasHeight;
  for (int i = 0; i < n; ++i) {
    const stbrp_rect& r = rects[size_t(i)];
    if (!r.was_packed || r.w == 0 || r.h == 0) continue;
    band.firstRow = std::min(band.firstRow, r.y);
    last = std::max(last, r.y + r.h);
    band.glyphs.push_back({r.x, r.y, r.w + 1, r.h + 1});
  }
  if (last < band.firstRow) return;
  band.pixels.assign(size_t(last - band.firstRow + 1) * kAtlasWidth, 0);
  // stb draws at the packed places into its pixels: the band's rows.
  for (int i = 0; i < n; ++i) rects[size_t(i)].y -= band.firstRow;
  pack_.pixels = band.pixels.data();
  stbtt_PackFontRangesRenderIntoRects(&pack_, &info_, &range, 1, rects.data());
  pack_.pixels = nullptr;
  for (int i = 0; i < n; ++i)
    if (rects[size_t(i)].was_packed) {
      chars_[s][size_t(i)].y0 = (unsigned short)(chars_[s][size_t(i)].y0 + band.firstRow);
      chars_[s][size_t(i)].y1 = (unsigned short)(chars_[s][size_t(i)].y1 + band.firstRow);
    }
  bands_.push_back(std::move(band));
  if (texture_) UploadBands();
}

bool Font::BakeNext() {
  for (size_t s = 0; s < kSizes.size(); ++s)
    if (!baked_[s]) {
      Bake(s);
      return true;
    }
  return false;
}

int Font::bakedSizes() const { return int(std::count(baked_.begin(), baked_.end(), true)); }

void Font::Upload() {
  texture_ = GlTexture::Make();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Nothing samples the texels that no glyph went into, so they need no
  // contents of ours.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const std::vector<unsigned char> white(size_t(kAtlasWidth) * kWhiteRows, 255);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, kAtlasHeight - kWhiteRows, kAtlasWidth, kWhiteRows, GL_RED, GL_UNSIGNED_BYTE,
                  white.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, kGlDefaultAlignment);
  UploadBands();
}

void Font::UploadBands() {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, kAtlasWidth);
  for (const Band& band : bands_)
    for (const Band::Glyph& g : band.glyphs)
      glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.width, g.height, GL_RED, GL_UNSIGNED_BYTE,
                      band.pixels.data() + size_t(g.y - band.firstRow) * kAtlasWidth + size_t(g.x));
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, kGlDefaultAlignment);
  bands_.clear();
  bands_.shrink_to_fit();
}

int Font::BakeFor(float pixelSize) {
  size_t s = 0;
  while (s + 1 < kSizes.size() && kSizes[s] < pixelSize * 0.98f) ++s;
  Bake(s);
  return int(s);
}

float Font::Measure(std::string_view text, float pixelSize) {
  int bake = BakeFor(pixelSize);
  float scale = pixelSize / kSizes[size_t(bake)], width = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodePoint(text, i);
    if (cp < uint32_t(kFirstChar) || cp >= uint32_t(kFirstChar + kCharCount)) cp = '?';
    width += chars_[size_t(bake)][cp - kFirstChar].xadvance * scale;
  }
  return width;
}

void Font::Wrap(std::string_view text, float pixelSize, float maxWidth) {
  lines_.clear();
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t newline = text.find('\n', lineStart);
    size_t paragraphEnd = newline == std::string_view::npos ? text.size() : newline;
    // Greedy word wrap inside the paragraph.
    size_t begin = lineStart;
    while (true) {
      size_t end = paragraphEnd, lastBreak = std::string_view::npos;
      for (size_t k = begin; k <= paragraphEnd; ++k) {
        if (k != paragraphEnd && text[k] != ' ') continue;
        if (Measure(text.substr(begin, k - begin), pixelSize) > maxWidth && lastBreak != std::string_view::npos) {
          end = lastBreak;
          break;
        }
        lastBreak = k;
        if (k == paragraphEnd) end = k;
      }
      lines_.push_back({begin, end, Measure(text.substr(begin, end - begin), pixelSize)});
      if (end >= paragraphEnd) break;
      begin = end + 1;
    }
    if (newline == std::string_view::npos) break;
    lineStart = newline + 1;
  }
}

void Font::DrawLine(UiBatch& batch, std::string_view text, float x, float baseline, float pixelSize,
                    engine::Color color) {
  int bake = BakeFor(pixelSize);
  float scale = pixelSize / kSizes[size_t(bake)];
  float penX = 0, penY = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodePoint(text, i);
    if (cp < uint32_t(kFirstChar) || cp >= uint32_t(kFirstChar + kCharCount)) cp = '?';
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(chars_[size_t(bake)].data(), kAtlasWidth, kAtlasHeight, int(cp - kFirstChar), &penX, &penY,
                        &q, 0);
    // stb lays glyphs out y down from the baseline; the batch is y up.
    batch.Glyph(x + q.x0 * scale, baseline - q.y1 * scale, x + q.x1 * scale, baseline - q.y0 * scale, q.s0, q.t0, q.s1,
                q.t1, color);
  }
}

void Font::Draw(UiBatch& batch, std::string_view text, const Box& box, float pixelSize, engine::Color color,
                engine::TextAlign align) {
  if (text.empty() || pixelSize < 1) return;
  float maxWidth = std::max(1.0f, box.hw * 2);
  for (int attempt = 0; attempt < 4; ++attempt) {
    Wrap(text, pixelSize, maxWidth);
    bool fits = float(lines_.size()) * LineHeight(pixelSize) <= box.hh * 2 + 1;
    for (const Line& l : lines_) fits = fits && l.width <= maxWidth + 1;
    if (fits || attempt == 3) break;
    pixelSize *= 0.82f;
  }
  float lineHeight = LineHeight(pixelSize);
  float blockTop = box.cy + float(lines_.size()) * lineHeight * 0.5f;
  for (size_t n = 0; n < lines_.size(); ++n) {
    const Line& line = lines_[n];
    float baseline = blockTop - float(n) * lineHeight - (lineHeight - (ascent_ - descent_) * pixelSize) * 0.5f -
                     ascent_ * pixelSize;
    float x = align == engine::TextAlign::Left    ? box.cx - box.hw
              : align == engine::TextAlign::Right ? box.cx + box.hw - line.width
                                                  : box.cx - line.width * 0.5f;
    DrawLine(batch, text.substr(line.begin, line.end - line.begin), std::round(x), std::round(baseline), pixelSize,
             color);
  }
}

}  // namespace desktop
