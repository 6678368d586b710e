/*
 * Answers draws from two queues, one of ints and one of floats, so a test decides what the code it
 * runs will draw. Each Range call first notes what was asked, returns at once if only one answer
 * is possible, then takes the front of its queue, or asks the seeded fallback when the queue is
 * empty. WasAsked searches those notes, so it also finds draws that took nothing from a queue.
 */
#include "support/scripted_random.h"

#include <algorithm>

#include "platform/core/log.h"

namespace kes {

void ScriptedRandom::PushInts(std::initializer_list<int> values) {
    ints_.insert(ints_.end(), values);
}

void ScriptedRandom::PushFloats(std::initializer_list<float> values) {
    floats_.insert(floats_.end(), values);
}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
    intRanges_.push_back({minInclusive, maxExclusive});
    if (maxExclusive <= minInclusive) return minInclusive;
    if (ints_.empty()) {
        KES_ASSERT(fallback_, Concat("ScriptedRandom ran out of ints at Range(", minInclusive, ", ",
                                     maxExclusive, ")"));
        return fallback_->Range(minInclusive, maxExclusive);
    }
    const int value = ints_.front();
    ints_.pop_front();
    // The top is excluded: Range(0, 15) takes 14 but asserts on 15.
    KES_ASSERT(value >= minInclusive && value < maxExclusive,
               Concat("ScriptedRandom value ", value, " is outside Range(", minInclusive, ", ",
                      maxExclusive, ")"));
    return value;
}

float ScriptedRandom::Range(float minInclusive, float maxInclusive) {
    floatRanges_.push_back({minInclusive, maxInclusive});
    // Bounds may come reversed: Range(2, -1) takes values from -1 to 2, while the note and the
    // fallback keep the bounds as given.
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    if (lo == hi) return lo;
    if (floats_.empty()) {
        KES_ASSERT(fallback_, Concat("ScriptedRandom ran out of floats at Range(", minInclusive,
                                     ", ", maxInclusive, ")"));
        return fallback_->Range(minInclusive, maxInclusive);
    }
    const float value = floats_.front();
    floats_.pop_front();
    KES_ASSERT(value >= lo && value <= hi,
               Concat("ScriptedRandom value ", value, " is outside Range(", minInclusive, ", ",
                      maxInclusive, ")"));
    return value;
}

bool ScriptedRandom::WasAsked(int minInclusive, int maxExclusive) const {
    return std::find(intRanges_.begin(), intRanges_.end(), IntRange{minInclusive, maxExclusive}) !=
           intRanges_.end();
}

bool ScriptedRandom::WasAsked(float minInclusive, float maxInclusive) const {
    // Floats are compared exactly, so ask with bounds computed the same way.
    return std::find(floatRanges_.begin(), floatRanges_.end(),
                     FloatRange{minInclusive, maxInclusive}) != floatRanges_.end();
}

}  // namespace kes
