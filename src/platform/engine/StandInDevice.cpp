/*
 * Hands out the lined-up integers in order, unclamped, then the minimum.
 */
#include "platform/engine/StandInDevice.h"

namespace engine {

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
  if (next_ < values_.size()) return values_[next_++];
  (void)maxExclusive;
  return minInclusive;
}

}  // namespace engine
