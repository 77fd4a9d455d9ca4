#include "desktop/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace desktop {

namespace {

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

bool ReadFile(const char* path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0)))
    return engine::Unexpected(path_ + " is not a font stb_truetype can read");
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float unit = stbtt_ScaleForPixelHeight(&info, 1.0f);
  ascent_ = float(ascent) * unit;
  descent_ = float(descent) * unit;
  lineGap_ = float(ascent - descent + gap) * unit;

  atlas_.assign(size_t(kAtlasWidth) * kAtlasHeight, 0);
  // Glyphs go above a strip of white at the bottom of the atlas, where the
  // flat shapes of the UI sample: one shader draws both.
  std::fill(atlas_.end() - ptrdiff_t(kAtlasWidth) * kWhiteRows, atlas_.end(), 255);
  packing_ = stbtt_PackBegin(&pack_, atlas_.data(), kAtlasWidth, kAtlasHeight - kWhiteRows, kAtlasWidth, 1, nullptr);
  if (!packing_) return engine::Unexpected("no memory for the font atlas");
  lines_.reserve(16);
  return {};
}

void Font::Bake(size_t s) {
  if (baked_[s] || !packing_) return;
  baked_[s] = true;
  // Small sizes get horizontal oversampling for smoother positioning.
  stbtt_PackSetOversampling(&pack_, kSizes[s] < 40 ? 2 : 1, 1);
  // Every size fits: the atlas is made for all of them together.
  stbtt_PackFontRange(&pack_, fontData_.data(), 0, kSizes[s], kFirstChar, kCharCount, chars_[s].data());
  int first = kAtlasHeight, end = 0;
  for (const stbtt_packedchar& c : chars_[s]) {
    first = std::min(first, int(c.y0));
    end = std::max(end, int(c.y1) + 1);
  }
  if (texture_ && end > first) UploadRows(first, std::min(end, kAtlasHeight));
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
  glGenTextures(1, &texture_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Font::UploadRows(int first, int end) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, kAtlasWidth, end - first, GL_RED, GL_UNSIGNED_BYTE,
                  atlas_.data() + size_t(first) * kAtlasWidth);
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
