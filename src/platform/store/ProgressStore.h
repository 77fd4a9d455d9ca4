#pragma once
// The progress store: persistent 32-bit integers under case-sensitive text keys.
// A key never written reads as 0 (or as the default passed to GetInt). A write
// takes effect at once for every later read of the run.
//
// Implementations: MemoryStore (tests, and the fallback when no file can be
// used) and SqliteStore (the game's store on disk).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreNotices.h"

namespace engine {

class ProgressStore {
 public:
  using WriteListener = std::function<void(std::string_view key, int32_t value)>;

  virtual ~ProgressStore() = default;

  int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
  int32_t GetInt(std::string_view key, int32_t defaultValue) const { return Read(key).value_or(defaultValue); }
  void SetInt(std::string_view key, int32_t value) {
    Write(key, value);
    for (auto& listener : listeners_) listener(key, value);
  }
  bool HasKey(std::string_view key) const { return Read(key).has_value(); }

  // Told of every write, after it is done (the transcript prints them).
  void AddWriteListener(WriteListener listener) { listeners_.push_back(std::move(listener)); }

  // A store whose writes can fail (a full disk) tries again to save what is
  // still unsaved; cheap when nothing is. The engine calls it at scene loads.
  virtual void RetryPending() {}

  // What the player is to be told about their progress (StoreNotices.h).
  StoreNotices& notices() { return notices_; }

 protected:
  virtual std::optional<int32_t> Read(std::string_view key) const = 0;
  virtual void Write(std::string_view key, int32_t value) = 0;

 private:
  std::vector<WriteListener> listeners_;
  StoreNotices notices_;
};

}  // namespace engine
