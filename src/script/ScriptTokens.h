#pragma once
// Splitting a line of a play script into words. Words are separated by spaces
// or tabs; "#" starts a comment that runs to the end of the line; a word in
// double quotes may hold spaces and "#", with \" for a quote and \\ for a
// backslash (no other escapes, so a stray backslash is caught, not guessed at).
// Control characters other than tabs and carriage returns are refused.

#include <string>
#include <string_view>
#include <vector>

#include "script/Parsed.h"

namespace script {

struct Token {
  std::string text;
  bool quoted = false;  // quoted words are never keywords ("timeout", "not")

  bool Is(std::string_view word) const { return !quoted && text == word; }
  // As a script writes it: quoted words quoted again, with their escapes.
  std::string Written() const;
};

using Tokens = std::vector<Token>;

// The words of `line`; empty for a blank line or a comment.
Parsed<Tokens> TokenizeLine(std::string_view line);

// `text` in double quotes, with its quotes and backslashes escaped.
std::string Quote(const std::string& text);

// The words joined back as a script writes them ("text Title \"Hello\"").
std::string WrittenForm(const Tokens& tokens, size_t from = 0, size_t to = std::string::npos);

}  // namespace script
