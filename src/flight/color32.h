// A colour as four bytes, the way palettes are written down.
#pragma once

#include <cstdint>

namespace kes {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace kes
