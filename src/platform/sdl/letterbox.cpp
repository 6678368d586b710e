/*
 * Scales by the tighter axis and halves the leftover space; View() reads the current fields, so it
 * follows a box moved after Fit.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>

#include "platform/render/draw_list.h"

namespace kes {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    // The minimum of 1 keeps scale above zero, which ToReference divides by.
    float w = static_cast<float>(std::max(outputWidth, 1));
    float h = static_cast<float>(std::max(outputHeight, 1));
    Letterbox box;
    box.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    box.x = (w - kReferenceWidth * box.scale) / 2;
    box.y = (h - kReferenceHeight * box.scale) / 2;
    return box;
}

RectF Letterbox::View() const {
    return {x, y, kReferenceWidth * scale, kReferenceHeight * scale};
}

}  // namespace kes
