// Arithmetic on saved counts (balances and power-up stocks). A count lives between 0 and the
// largest 32-bit integer, so every change saturates at both ends: a full wallet stays full
// instead of wrapping round to a negative balance, and nothing takes a count below 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kes {

// count + amount (either sign), held within 0 .. INT32_MAX.
constexpr int32_t AddCount(int32_t count, int32_t amount) {
    const int64_t sum = int64_t{count} + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// count - amount (either sign), held within 0 .. INT32_MAX.
constexpr int32_t SubCount(int32_t count, int32_t amount) {
    const int64_t difference = int64_t{count} - amount;
    return static_cast<int32_t>(
        std::clamp<int64_t>(difference, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace kes
