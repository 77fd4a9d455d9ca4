#pragma once
// How a message shows a value that came from outside the game's code: a word
// of a play script, a value or a name of a scene file, a command-line value.
// Such a value may be a hundred megabytes long or hold bytes that are not
// text; a message must still be one short line that a terminal shows as it is.
// So every echoed value is cut after kLongestEcho bytes (at a character's
// start, with how long it was), and a byte that is not part of a UTF-8
// character, or is a control character, is shown as its code (\xff).

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

inline constexpr size_t kLongestEcho = 100;

// `text` with every byte that is not printable UTF-8 written as \xHH (and
// nothing cut): for texts that the game wrote itself around such bytes.
std::string Printable(std::string_view text);

// `text` in double quotes, its quotes and backslashes escaped, bytes that are
// not printable UTF-8 as \xHH, cut after kLongestEcho bytes with how long it
// was: "\"aaaa…\" (104857600 bytes)".
std::string Echo(std::string_view text);

// The same without the quotes, for a name that messages show bare (a class
// name a scene asked for): "Aaaa… (104857600 bytes)".
std::string EchoBare(std::string_view text);

// A JSON value as a message shows it: compact JSON, cut after kLongestEcho
// bytes with how long it was ("[0,0,0,…] (3000001 bytes)").
std::string EchoJson(const nlohmann::json& value);

}  // namespace engine
