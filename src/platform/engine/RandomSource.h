#pragma once
// One of the device services (Services.h).


namespace engine {

// Random integers.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // An integer from minInclusive up to, not including, maxExclusive (min when
  // the range is empty).
  virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace engine
