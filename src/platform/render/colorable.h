// Anything whose colour can be read and written: images, texts, sprites. The animator's colour
// and alpha tracks drive the first component of a target entity that implements it, so the
// animation code needs to know nothing about the classes that draw.
#pragma once

#include "platform/core/math.h"

namespace kes {

class Colorable {
public:
    virtual ~Colorable() = default;
    // The colour as drawn (tint and alpha), components 0 to 1.
    virtual Color GetColor() const = 0;
    // Replaces the colour; alpha included.
    virtual void SetColor(Color color) = 0;
};

}  // namespace kes
