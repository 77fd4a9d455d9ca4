/*
 * Keeps each toast in the recent history, counts it by its text and passes it to the listeners.
 */
#include "platform/engine/ToastSink.h"

#include <utility>

namespace engine {

void ToastSink::Show(std::string text, bool isLong) {
  Toast toast{std::move(text), isLong};
  shown_.Add(toast);
  Shown& count = counts_[toast.text];
  ++(isLong ? count.long_ : count.shortly);
  // Listeners run last, so Count already includes this toast.
  for (auto& listener : listeners_) listener(toast);
}

ToastSink::Shown ToastSink::Count(std::string_view text) const {
  auto it = counts_.find(text);
  return it == counts_.end() ? Shown{} : it->second;
}

}  // namespace engine
