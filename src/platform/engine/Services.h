#pragma once
// The device services the game reaches through the world. Each is an
// interface; the runtimes choose the implementations (app/GameServices.h): the
// window the device's own (desktop/DesktopServices.h), the headless runtime
// the stand-ins its play script drives (StandInServices.h), tests the same.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/NetworkA.h"
#include "platform/ads/NetworkB.h"
#include "platform/core/RecentHistory.h"
#include "platform/store/ProgressStore.h"

namespace engine {

// Local wall-clock time of the device.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
};

// Random integers.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // An integer from minInclusive up to, not including, maxExclusive (min when
  // the range is empty).
  virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// Whether the device has a network connection.
class NetworkReachability {
 public:
  virtual ~NetworkReachability() = default;
  virtual bool Reachable() const = 0;
};

// Opens web pages in the browser. Only http and https addresses are opened;
// anything else is refused (and reported false), so a setting can never start a
// program or open a local file. Nothing goes through a shell.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  bool Open(std::string_view url);
  static bool IsWebAddress(std::string_view url);

 protected:
  virtual bool Launch(const std::string& url) = 0;
};

enum class RuntimePlatform { Android, LinuxPlayer, WindowsPlayer, OSXPlayer };
std::string_view RuntimePlatformName(RuntimePlatform platform);

// The debug log. Lines go to the listeners (console, transcript) as they are
// written; the log keeps the recent ones (RecentHistory.h) and how often each
// text was written, which is what tests and play scripts ask: a long session
// does not keep every line it ever wrote.
class DebugLog {
 public:
  static constexpr size_t kRecentLines = 1000;
  using Listener = std::function<void(const std::string& line)>;
  void Write(std::string line);
  // The recent lines, oldest first (every line of a short run).
  const std::vector<std::string>& lines() const { return lines_.recent(); }
  // How many lines were written in all, and which since that count was `mark`.
  size_t written() const { return lines_.total(); }
  std::vector<std::string> LinesSince(size_t mark) const { return lines_.Since(mark); }
  // Whether, and how often, a line equal to `line` was written.
  bool Contains(std::string_view line) const { return Count(line) > 0; }
  size_t Count(std::string_view line) const;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  RecentHistory<std::string> lines_{kRecentLines};
  std::map<std::string, size_t, std::less<>> counts_;
  std::vector<Listener> listeners_;
};

// Where toasts end up: the desktop draws them, the headless runtime prints them,
// tests read them back. Like the debug log, it keeps the recent ones and how
// often each text was shown, short and long.
class ToastSink {
 public:
  static constexpr size_t kRecentToasts = 200;
  struct Toast {
    std::string text;
    bool isLong;
  };
  struct Shown {
    size_t shortly = 0;  // as short toasts
    size_t long_ = 0;    // as long ones
    size_t total() const { return shortly + long_; }
  };
  using Listener = std::function<void(const Toast&)>;
  void Show(std::string text, bool isLong);
  // The recent toasts, oldest first.
  const std::vector<Toast>& shown() const { return shown_.recent(); }
  bool Contains(std::string_view text) const { return Count(text).total() > 0; }
  Shown Count(std::string_view text) const;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  RecentHistory<Toast> shown_{kRecentToasts};
  std::map<std::string, Shown, std::less<>> counts_;
  std::vector<Listener> listeners_;
};

struct Services {
  std::unique_ptr<ProgressStore> store;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<RandomSource> random;
  std::unique_ptr<NetworkReachability> network;
  std::unique_ptr<UrlOpener> urls;
  RuntimePlatform platform = RuntimePlatform::Android;
  std::unique_ptr<DebugLog> log = std::make_unique<DebugLog>();
  std::unique_ptr<ToastSink> toasts = std::make_unique<ToastSink>();
  // The two ad networks; networks that never fill until a runtime sets others.
  std::unique_ptr<ads::NetworkA> networkA = ads::CreateNullNetworkA();
  std::unique_ptr<ads::NetworkB> networkB = ads::CreateNullNetworkB();
};

}  // namespace engine
