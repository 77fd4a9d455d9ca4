#include "platform/core/Echo.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The length of the well-formed UTF-8 character at text[at], or 0 where the
// byte there does not start one (a stray continuation byte, a character cut
// short, an overlong form, a surrogate or a code point above U+10FFFF).
size_t CharacterAt(std::string_view text, size_t at) {
  auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  unsigned lead = byte(at);
  size_t length = lead < 0x80 ? 1 : lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                  : lead >= 0xf0 && lead <= 0xf4                  ? 4
                                                                   : 0;
  if (length <= 1) return length;
  for (size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xc0) != 0x80) return 0;
  unsigned second = byte(at + 1);
  if (lead == 0xe0 && second < 0xa0) return 0;   // overlong
  if (lead == 0xed && second >= 0xa0) return 0;  // a surrogate
  if (lead == 0xf0 && second < 0x90) return 0;   // overlong
  if (lead == 0xf4 && second >= 0x90) return 0;  // above U+10FFFF
  return length;
}

void AppendCode(std::string& out, unsigned char byte) {
  char code[5];
  std::snprintf(code, sizeof code, "\\x%02x", byte);
  out += code;
}

// `text` escaped into `out`; `quoting` also escapes quotes and backslashes.
void AppendPrintable(std::string& out, std::string_view text, bool quoting) {
  for (size_t at = 0; at < text.size();) {
    auto lead = static_cast<unsigned char>(text[at]);
    size_t length = CharacterAt(text, at);
    if (length == 0 || lead < 0x20 || lead == 0x7f) {
      AppendCode(out, lead);
      ++at;
      continue;
    }
    if (quoting && (lead == '"' || lead == '\\')) out += '\\';
    out.append(text, at, length);
    at += length;
  }
}

// Where to cut `text` so that at most kLongestEcho bytes stay and no
// character is cut in two; text.size() when it is short enough.
size_t CutAt(std::string_view text) {
  if (text.size() <= kLongestEcho) return text.size();
  size_t cut = kLongestEcho;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80 && kLongestEcho - cut < 3) --cut;
  return cut;
}

constexpr const char* kEllipsis = "\xE2\x80\xA6";

std::string SizeNote(size_t bytes) { return " (" + std::to_string(bytes) + " bytes)"; }

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendPrintable(out, text, false);
  return out;
}

std::string Echo(std::string_view text) {
  size_t cut = CutAt(text);
  std::string out = "\"";
  AppendPrintable(out, text.substr(0, cut), true);
  if (cut == text.size()) return out + "\"";
  return out + kEllipsis + "\"" + SizeNote(text.size());
}

std::string EchoBare(std::string_view text) {
  size_t cut = CutAt(text);
  std::string out;
  AppendPrintable(out, text.substr(0, cut), false);
  if (cut == text.size()) return out;
  return out + kEllipsis + SizeNote(text.size());
}

std::string EchoJson(const nlohmann::json& value) {
  // Replacing what is not UTF-8 keeps dump() from throwing on a string that
  // was built in code rather than parsed.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  size_t cut = CutAt(text);
  if (cut == text.size()) return text;
  return text.substr(0, cut) + kEllipsis + SizeNote(text.size());
}

}  // namespace engine
