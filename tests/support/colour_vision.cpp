/*
 * Converts colours between sRGB and linear light, runs them through a vision matrix and measures
 * their contrast. Simulate and RelativeLuminance both work on linear values from ToLinear, and the
 * ContrastRatio overload with a vision simulates both colours before comparing them.
 */
#include "support/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace kes::test {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Severity 1.0 of each deficiency, rows giving linear red, green and blue.
constexpr Matrix kProtanopia = {{{0.152286f, 1.052583f, -0.204868f},
                                 {0.114503f, 0.786281f, 0.099216f},
                                 {-0.003882f, -0.048116f, 1.051998f}}};
// Each matrix row sums to 1 within rounding, here 0.367322 + 0.860646 - 0.227968, so greys keep
// their look. Negative entries can push a result below 0; ToSrgb clamps it.
constexpr Matrix kDeuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                                   {0.280085f, 0.672501f, 0.047413f},
                                   {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia = {{{1.255528f, -0.076749f, -0.178779f},
                                 {-0.078411f, 0.930809f, 0.147602f},
                                 {0.004733f, 0.691367f, 0.303900f}}};

}  // namespace

const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Normal:
            return "normal vision";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "?";
}

float ToLinear(float c) {
    c = Clamp01(c);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToSrgb(float linear) {
    linear = Clamp01(linear);
    // The two branches meet where ToLinear's do: 0.04045 / 12.92 is about 0.0031308.
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

Color Simulate(Color c, Vision v) {
    const Matrix* m = v == Vision::Protanopia     ? &kProtanopia
                      : v == Vision::Deuteranopia ? &kDeuteranopia
                      : v == Vision::Tritanopia   ? &kTritanopia
                                                  : nullptr;
    // Normal vision skips the round trip, so the components come back exactly and unclamped.
    if (!m) return {c.r, c.g, c.b, 1};
    const float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    float out[3];
    for (size_t row = 0; row < 3; ++row)
        out[row] = (*m)[row][0] * in[0] + (*m)[row][1] * in[1] + (*m)[row][2] * in[2];
    return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2]), 1};
}

float RelativeLuminance(Color c) {
    return 0.2126f * ToLinear(c.r) + 0.7152f * ToLinear(c.g) + 0.0722f * ToLinear(c.b);
}

float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // White on black gives 1.05 / 0.05 = 21. The order of the arguments does not matter.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float ContrastRatio(Color a, Color b, Vision v) {
    return ContrastRatio(Simulate(a, v), Simulate(b, v));
}

Color Over(Color top, Color below) {
    // Mixes the sRGB values as stored, not in linear light: white at alpha 0.5 over black gives
    // 0.5.
    const auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}

}  // namespace kes::test
