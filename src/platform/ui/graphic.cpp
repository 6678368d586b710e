/*
 * Filters whole-colour and alpha-only writes channel by channel, so the stored colour stays finite
 * and within 0..1.
 */
#include "platform/ui/graphic.h"

#include <cmath>

namespace kes {

namespace {

float Channel(float v) {
    return std::isnan(v) ? 1.0f : Clamp01(v);
}

}  // namespace

void Graphic::SetColor(Color c) {
    color_ = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void Graphic::Alpha(float a) {
    color_.a = Channel(a);
}

}  // namespace kes
