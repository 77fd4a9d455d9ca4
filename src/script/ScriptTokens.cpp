#include "script/ScriptTokens.h"

#include <cstdio>
#include <optional>

namespace script {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Reads the quoted word starting at line[pos] == '"'; pos ends past the quote.
engine::Expected<Token> ReadQuoted(std::string_view line, size_t& pos) {
  Token token{"", true};
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      if (pos < line.size() && !IsSpace(line[pos]) && line[pos] != '#')
        return engine::Unexpected("expected a space after the closing quote");
      return token;
    }
    if (c == '\\') {
      char next = pos + 1 < line.size() ? line[pos + 1] : '\0';
      if (next != '"' && next != '\\')
        return engine::Unexpected("unknown escape in a string (only \\\" and \\\\ are allowed)");
      c = next;
      ++pos;
    }
    token.text += c;
  }
  return engine::Unexpected("unterminated string (a \" is missing)");
}

engine::Expected<Token> ReadWord(std::string_view line, size_t& pos) {
  Token token;
  while (pos < line.size() && !IsSpace(line[pos]) && line[pos] != '#') {
    if (line[pos] == '"') return engine::Unexpected("a quote inside a word (put a space before the string)");
    token.text += line[pos++];
  }
  return token;
}

// A play script is text. A control character (a binary file given as a script,
// a stray terminal escape) is refused by its code, not copied into messages and
// the transcript, where it would garble the terminal or hide what is wrong.
engine::Expected<void> NoControlCharacter(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    auto byte = static_cast<unsigned char>(line[i]);
    if ((byte >= 0x20 && byte != 0x7f) || IsSpace(line[i])) continue;
    char code[8];
    std::snprintf(code, sizeof code, "0x%02x", byte);
    return engine::Unexpected("a control character (byte " + std::string(code) + ") at column " +
                              std::to_string(i + 1) + "; a play script is text");
  }
  return {};
}

}  // namespace

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Token::Written() const {
  if (text.size() > kLongestEcho || engine::Printable(text) != text) return Echo(text);
  return quoted ? Quote(text) : text;
}

engine::Expected<Tokens> TokenizeLine(std::string_view line) {
  if (auto text = NoControlCharacter(line); !text) return engine::Unexpected(text.error());
  Tokens tokens;
  size_t pos = 0;
  for (;;) {
    while (pos < line.size() && IsSpace(line[pos])) ++pos;
    if (pos >= line.size() || line[pos] == '#') return tokens;
    engine::Expected<Token> token = line[pos] == '"' ? ReadQuoted(line, pos) : ReadWord(line, pos);
    if (!token) return engine::Unexpected(token.error());
    tokens.push_back(std::move(*token));
  }
}

std::string WrittenForm(const Tokens& tokens, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < tokens.size() && i < to; ++i) out += (out.empty() ? "" : " ") + tokens[i].Written();
  return out;
}

}  // namespace script
