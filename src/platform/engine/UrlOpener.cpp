/*
 * Open checks an address with IsWebAddress and hands it to Launch only if it passes.
 */
#include "platform/engine/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool UrlOpener::IsWebAddress(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
  // No spaces or control characters: an address is one token.
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Without the cast, a UTF-8 byte above 0x7f could be negative and pass for a control
    // character.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  return Launch(std::string(url));
}

}  // namespace engine
