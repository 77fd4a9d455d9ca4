#pragma once
// An event that several handlers can subscribe to, as ad SDKs offer them:
//   ad->OnAdLoaded += [this] { HandleOnAdLoaded(); };
// Handlers run in the order they were added, each time the event fires.

#include <functional>
#include <vector>

namespace engine::ads {

template <class... Args>
class Signal {
 public:
  Signal& operator+=(std::function<void(Args...)> handler) {
    handlers_.push_back(std::move(handler));
    return *this;
  }
  void Fire(Args... args) const {
    auto handlers = handlers_;  // a handler may subscribe more
    for (auto& h : handlers) h(args...);
  }
  size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace engine::ads
