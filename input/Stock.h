// Raising a stock without wrapping round.
#pragma once
#include <cstdint>
#include <limits>

// Adds a non-negative amount, stopping at the largest value.
inline void AddSaturated(int32_t& stock, int32_t amount) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  stock = stock > kMax - amount ? kMax : stock + amount;
}
