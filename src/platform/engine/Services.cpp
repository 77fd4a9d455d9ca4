#include "platform/engine/Services.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/TestServices.h"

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

uint64_t SeededRandom::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545f4914f6cdd1dull;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
  return int(int64_t(minInclusive) + int64_t(Next() % span));
}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
  if (next_ < values_.size()) return values_[next_++];
  (void)maxExclusive;
  return minInclusive;
}

TestServices::TestServices(uint64_t seed) {
  auto s = std::make_unique<MemoryStore>();
  auto c = std::make_unique<ManualClock>();
  auto r = std::make_unique<SeededRandom>(seed);
  auto n = std::make_unique<SwitchableNetwork>();
  auto u = std::make_unique<RecordingUrlOpener>();
  store = s.get();
  clock = c.get();
  random = r.get();
  network = n.get();
  urls = u.get();
  services.store = std::move(s);
  services.clock = std::move(c);
  services.random = std::move(r);
  services.network = std::move(n);
  services.urls = std::move(u);
}

}  // namespace engine
