// A Random that returns the values a test queued, and records every range it was asked for.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/core/random.h"

namespace kes {

class ScriptedRandom final : public Random {
public:
    struct IntRange {
        int min = 0, maxExclusive = 0;
        bool operator==(const IntRange&) const = default;
    };
    struct FloatRange {
        float min = 0, max = 0;
        bool operator==(const FloatRange&) const = default;
    };

    // Queues values for the next non-empty ranges, in order. Each must lie inside the range it
    // answers, or the call asserts: a test that scripts impossible values is wrong.
    void PushInts(std::initializer_list<int> values);
    void PushFloats(std::initializer_list<float> values);
    // Once a queue runs dry, draw from this seeded stream instead of asserting.
    void FallBackToSeed(uint64_t seed) { fallback_.emplace(seed); }

    // Empty ranges (and equal float bounds) return as Random promises without using the queue.
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;

    // Every range asked for, as asked, empty ones included.
    const std::vector<IntRange>& IntRanges() const { return intRanges_; }
    const std::vector<FloatRange>& FloatRanges() const { return floatRanges_; }
    bool WasAsked(int minInclusive, int maxExclusive) const;
    bool WasAsked(float minInclusive, float maxInclusive) const;
    size_t IntsLeft() const { return ints_.size(); }
    size_t FloatsLeft() const { return floats_.size(); }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    std::optional<SeededRandom> fallback_;
    std::vector<IntRange> intRanges_;
    std::vector<FloatRange> floatRanges_;
};

}  // namespace kes
