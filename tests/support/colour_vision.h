// How colours look to players with a colour-vision deficiency, and how far apart two colours
// are to the eye: the simulations of full protanopia, deuteranopia and tritanopia (the
// Machado, Oliveira and Fernandes matrices at severity 1, applied in linear RGB) and the
// contrast ratio of relative luminances that the accessibility guidelines use (1:1 to 21:1).
#pragma once

#include <array>

#include "platform/core/math.h"

namespace kes::test {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia,
                                                   Vision::Deuteranopia, Vision::Tritanopia};
const char* VisionName(Vision v);

// An sRGB component (0..1) in linear light, and back.
float ToLinear(float c);
float ToSrgb(float linear);
// The colour (its alpha ignored) as a player with that vision sees it, in sRGB, alpha 1.
Color Simulate(Color c, Vision v);
// Relative luminance of an sRGB colour (0 black, 1 white; alpha ignored).
float RelativeLuminance(Color c);
// (lighter + 0.05) / (darker + 0.05) of the two colours as they are.
float ContrastRatio(Color a, Color b);
// The same between the two colours as that vision sees them.
float ContrastRatio(Color a, Color b, Vision v);
// top painted over an opaque colour with top's alpha.
Color Over(Color top, Color below);

}  // namespace kes::test
