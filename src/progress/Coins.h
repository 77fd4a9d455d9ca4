#pragma once
// Coin arithmetic on "Cash": read, change, write back. Sums saturate at the
// limits of the store's 32-bit integers instead of wrapping round, so a rich
// player's balance can never turn negative.

#include <cstdint>

#include "platform/store/ProgressStore.h"

namespace game {

// Adds `amount` (negative to take coins away) to "Cash"; returns the new balance.
int32_t AddCoins(engine::ProgressStore& store, int64_t amount);
// Takes `price` coins when the balance holds at least that much.
bool SpendCoins(engine::ProgressStore& store, int32_t price);
// a + b, held within the 32-bit range.
int32_t SaturatingAdd(int32_t a, int64_t b);

}  // namespace game
