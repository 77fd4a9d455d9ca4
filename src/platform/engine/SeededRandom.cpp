/*
 * Steps a 64-bit xorshift state and reduces its multiplied output to a range, so equal seeds give
 * equal sequences.
 */
#include "platform/engine/SeededRandom.h"

namespace engine {

uint64_t SeededRandom::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545f4914f6cdd1dull;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  // An empty range does not advance the state.
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
  return int(int64_t(minInclusive) + int64_t(Next() % span));
}

}  // namespace engine
