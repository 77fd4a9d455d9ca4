/*
 * Holds the logic shared by the service implementations: the address check that precedes a browser
 * launch, and the records of debug lines and toasts. Both records are updated before listeners are
 * called, so a listener asking for a count already sees the new entry included.
 */
#include "platform/engine/Services.h"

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
    // Without the cast, bytes above 0x7f would be negative where char is signed and would be
    // rejected as control characters.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  return Launch(std::string(url));
}

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
  }
  return "Unknown";
}

void DebugLog::Write(std::string line) {
  lines_.Add(line);
  ++counts_[line];
  // The line as written, not the kept copy: a listener may write lines of its own.
  for (auto& listener : listeners_) listener(line);
}

size_t DebugLog::Count(std::string_view line) const {
  // The map's transparent comparison allows this lookup without building a string.
  auto it = counts_.find(line);
  return it == counts_.end() ? 0 : it->second;
}

void ToastSink::Show(std::string text, bool isLong) {
  Toast toast{std::move(text), isLong};
  shown_.Add(toast);
  Shown& count = counts_[toast.text];
  ++(isLong ? count.long_ : count.shortly);
  for (auto& listener : listeners_) listener(toast);
}

ToastSink::Shown ToastSink::Count(std::string_view text) const {
  auto it = counts_.find(text);
  return it == counts_.end() ? Shown{} : it->second;
}

}  // namespace engine
