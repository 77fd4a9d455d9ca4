#pragma once
// One of the device services (Services.h).

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RecentHistory.h"

namespace engine {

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

}  // namespace engine
