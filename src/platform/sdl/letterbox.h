// Fits the portrait reference view (kReferenceWidth x kReferenceHeight) into an
// output of any size: uniformly scaled, centred, with bars on the long sides.
// Everything the backend draws and every pointer position goes through it.
#pragma once

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace kes {

struct Letterbox {
    float x = 0, y = 0;  // top left of the view in output pixels
    float scale = 1;     // output pixels per reference unit

    // The view fitted into an output of the given size in pixels (sizes below 1 count as 1).
    static Letterbox Fit(int outputWidth, int outputHeight);

    Vec2 ToOutput(Vec2 reference) const {
        return {x + reference.x * scale, y + reference.y * scale};
    }
    Vec2 ToReference(Vec2 output) const { return {(output.x - x) / scale, (output.y - y) / scale}; }
    // The view in output pixels.
    RectF View() const;
};

}  // namespace kes
