// How different two drawn looks are, for the tests that keep every look clearly its own.
#pragma once

#include <cmath>

#include "platform/render/picture.h"

namespace kes::test {

// The share of the two pictures' painted pixels (either one at least 30 % opaque) whose colour
// or coverage clearly differs; pictures of different sizes differ wholly.
inline float Difference(const Sprite& a, const Sprite& b) {
    const Picture& pa = *a.GetPicture();
    const Picture& pb = *b.GetPicture();
    if (pa.Width() != pb.Width() || pa.Height() != pb.Height()) return 1;
    int differ = 0, painted = 0;
    for (int y = 0; y < pa.Height(); ++y) {
        for (int x = 0; x < pa.Width(); ++x) {
            const Color ca = pa.GetPixel(x, y), cb = pb.GetPixel(x, y);
            if (ca.a < 0.3f && cb.a < 0.3f) continue;
            ++painted;
            const float d = std::abs(ca.r * ca.a - cb.r * cb.a) +
                            std::abs(ca.g * ca.a - cb.g * cb.a) +
                            std::abs(ca.b * ca.a - cb.b * cb.a) + std::abs(ca.a - cb.a);
            differ += d > 0.4f;
        }
    }
    return painted ? static_cast<float>(differ) / static_cast<float>(painted) : 0;
}

}  // namespace kes::test
