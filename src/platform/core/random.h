// Randomness for game code. Everything random goes through a Random so that tests can script
// it and a seeded run replays the same way on every platform and compiler: the standard
// distributions are implementation-defined, so the mapping to ranges is done here.
#pragma once

#include <cstdint>

namespace kes {

class Random {
public:
    virtual ~Random() = default;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A float in [minInclusive, maxInclusive], both ends possible; swapped bounds are swapped
    // back, equal bounds give that value.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

// A PCG32 stream (O'Neill's XSH-RR generator); the same seed gives the same values everywhere.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint64_t seed) { Seed(seed); }
    // Restarts the stream; equal seeds give equal streams.
    void Seed(uint64_t seed);
    // The next 32 raw bits.
    uint32_t NextBits();

    // Unbiased (Lemire's multiply-and-reject); an empty range draws nothing.
    int Range(int minInclusive, int maxExclusive) override;
    // One 32-bit draw mapped by MapBitsToRange; equal bounds draw nothing. A non-finite bound is
    // bad data: logged, and the finite bound (or 0) is returned.
    float Range(float minInclusive, float maxInclusive) override;

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

// Maps the top 24 bits of `bits` evenly onto [lo, hi] (lo <= hi, both finite): all zeros give
// lo, all ones give hi.
float MapBitsToRange(uint32_t bits, float lo, float hi);

}  // namespace kes
