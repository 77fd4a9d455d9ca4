#pragma once
// A progress store that lives in memory only: for tests, and for the game when
// no store file can be opened at all.

#include <map>
#include <string>

#include "platform/store/ProgressStore.h"

namespace engine {

class MemoryStore : public ProgressStore {
 public:
  const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }

 protected:
  std::optional<int32_t> Read(std::string_view key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void Write(std::string_view key, int32_t value) override { values_.insert_or_assign(std::string(key), value); }

 private:
  std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace engine
