#pragma once
// The device services the game reaches through the world. Each is an interface
// with a real implementation (RealServices.h) and a test one (TestServices.h);
// the headless runtime uses the test ones, driven by its play script.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/NetworkA.h"
#include "platform/ads/NetworkB.h"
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

// The debug log. Every line is kept (tests and play scripts look them up) and
// handed to the listeners (console, transcript).
class DebugLog {
 public:
  using Listener = std::function<void(const std::string& line)>;
  void Write(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  std::vector<std::string> lines_;
  std::vector<Listener> listeners_;
};

// Where toasts end up: the desktop draws them, the headless runtime prints them,
// tests read them back.
class ToastSink {
 public:
  struct Toast {
    std::string text;
    bool isLong;
  };
  using Listener = std::function<void(const Toast&)>;
  void Show(std::string text, bool isLong);
  const std::vector<Toast>& shown() const { return shown_; }
  bool Contains(std::string_view text) const;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  std::vector<Toast> shown_;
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
