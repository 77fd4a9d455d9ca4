#pragma once
// Seeded pseudo-random integers (xorshift64*), the same on every platform: the
// game's random integers in every runtime, from the run's seed.

#include <cstdint>

#include "platform/engine/Services.h"

namespace engine {

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed = 1) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
  int Range(int minInclusive, int maxExclusive) override;

 private:
  uint64_t Next();
  uint64_t state_;
};

}  // namespace engine
