/*
 * Changes the stored coin balance through one saturating sum, which both earning and spending go
 * through.
 */
#include "progress/Coins.h"

#include <algorithm>
#include <limits>

#include "progress/ProgressKeys.h"

namespace game {

int32_t SaturatingAdd(int32_t a, int64_t b) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // Clamp b first so that a + b cannot overflow 64 bits either.
  b = std::clamp<int64_t>(b, 2 * lo, 2 * hi);
  // For example, 2147483600 + 100 stops at 2147483647.
  return int32_t(std::clamp<int64_t>(int64_t(a) + b, lo, hi));
}

int32_t AddCoins(engine::ProgressStore& store, int64_t amount) {
  int32_t balance = SaturatingAdd(store.GetInt(keys::Cash), amount);
  store.SetInt(keys::Cash, balance);
  return balance;
}

bool SpendCoins(engine::ProgressStore& store, int32_t price) {
  // A refused purchase writes nothing to the store.
  if (store.GetInt(keys::Cash) < price) return false;
  // Widened before negating, because the lowest 32-bit value has no positive counterpart.
  AddCoins(store, -int64_t(price));
  return true;
}

}  // namespace game
