#include "platform/core/random.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace kes {
namespace {

// Spreads a user seed (often 0, 1, 2...) over the whole state so that nearby seeds do not give
// nearby streams.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void SeededRandom::Seed(uint64_t seed) {
    uint64_t mix = seed;
    const uint64_t start = SplitMix64(mix);
    increment_ = SplitMix64(mix) | 1u;  // the stream constant must be odd
    state_ = 0;
    NextBits();
    state_ += start;
    NextBits();
}

uint32_t SeededRandom::NextBits() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ull + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of the whole int range is 2^32 - 1, which still fits in 32 unsigned bits.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t product = uint64_t{NextBits()} * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        // Rejecting the few low products that would favour some results keeps every value equally
        // likely; the modulo is only paid in this rare branch.
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = uint64_t{NextBits()} * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) +
                            static_cast<int64_t>(product >> 32));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive)) {
        LogWarning("random range with a non-finite bound: ", minInclusive, "..", maxInclusive);
        if (std::isfinite(minInclusive)) return minInclusive;
        return std::isfinite(maxInclusive) ? maxInclusive : 0.0f;
    }
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    if (lo == hi) return lo;
    return MapBitsToRange(NextBits(), lo, hi);
}

float MapBitsToRange(uint32_t bits, float lo, float hi) {
    constexpr double kTop = double{(1u << 24) - 1};
    const double t = static_cast<double>(bits >> 8) / kTop;
    // Worked in double the error is far below one float step, so t = 0 and t = 1 round to lo
    // and hi exactly; the clamp only guards the rounding to float in between.
    const double value = static_cast<double>(lo) + (static_cast<double>(hi) - lo) * t;
    return std::clamp(static_cast<float>(value), lo, hi);
}

}  // namespace kes
