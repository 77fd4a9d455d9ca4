#pragma once
// A progress store that lives in memory only: for tests, and for the game when
// no store file can be written at all.

#include <map>
#include <string>

#include "platform/store/ProgressStore.h"

namespace engine {

class MemoryStore : public ProgressStore {
 public:
  using Values = std::map<std::string, int32_t, std::less<>>;

  MemoryStore() = default;
  // Starts from values read elsewhere (a store file that cannot be written).
  explicit MemoryStore(Values values) : values_(std::move(values)) {}

  const Values& values() const { return values_; }

 protected:
  std::optional<int32_t> Read(std::string_view key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void Write(std::string_view key, int32_t value) override { values_.insert_or_assign(std::string(key), value); }

 private:
  Values values_;
};

}  // namespace engine
