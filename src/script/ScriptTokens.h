#pragma once
// Splitting a line of a play script into words. Words are separated by spaces
// or tabs; "#" starts a comment that runs to the end of the line; a word in
// double quotes may hold spaces and "#", with \" for a quote and \\ for a
// backslash (no other escapes, so a stray backslash is caught, not guessed at).
// Control characters other than tabs and carriage returns are refused.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Echo.h"
#include "platform/core/Expected.h"

namespace script {

struct Token {
  std::string text;
  bool quoted = false;  // quoted words are never keywords ("timeout", "not")

  bool Is(std::string_view word) const { return !quoted && text == word; }
  // As a script writes it: quoted words quoted again, with their escapes; a
  // word longer than kLongestEcho, or holding bytes that are not text, is
  // shown as Echo shows it.
  std::string Written() const;
};

using Tokens = std::vector<Token>;

// The words of `line`; empty for a blank line or a comment.
engine::Expected<Tokens> TokenizeLine(std::string_view line);

// `text` in double quotes, with its quotes and backslashes escaped.
std::string Quote(std::string_view text);

// What messages and the transcript echo of a script's word: at most this many
// bytes of it, bytes that are not text by their code (engine/Echo.h). A script
// may hold a word of a hundred megabytes; its error must still be one short
// line.
inline constexpr size_t kLongestEcho = engine::kLongestEcho;

// `text` quoted, cut after kLongestEcho bytes (at a character's start) with
// how long it was: "\"aaaa…\" (104857600 bytes)".
inline std::string Echo(std::string_view text) { return engine::Echo(text); }

// The words joined back as a script writes them ("text Title \"Hello\""),
// long words cut as Echo cuts them.
std::string WrittenForm(const Tokens& tokens, size_t from = 0, size_t to = std::string::npos);

}  // namespace script
