// What every drawing widget shares (Image, RawImage, Text): a colour, whether it
// catches touches, and how it paints itself. A Graphic is a mixin next to
// ComponentBase; the canvas finds graphics among an entity's components.
//
// The colour drawn is the graphic's own colour times the state tint a button
// or toggle puts on its target graphic, times the alpha of the canvas groups
// above it. Touch hit testing skips a graphic whose drawn alpha is zero.
#pragma once

#include "platform/core/math.h"
#include "platform/render/colorable.h"
#include "platform/ui/rect_transform.h"

namespace kes {

class UiPainter;

class Graphic : public Colorable {
public:
    Color GetColor() const override { return color_; }
    // Components outside 0..1 are clamped; NaN reads as 1.
    void SetColor(Color color) override;
    float Alpha() const { return color_.a; }
    void Alpha(float a);
    // Whether touches stop at this graphic (and go to the control it belongs to).
    bool RaycastTarget() const { return raycastTarget_; }
    void RaycastTarget(bool value) { raycastTarget_ = value; }

    // Engine side: adds this graphic's items for its placement, in the final colour.
    virtual void Paint(UiPainter& painter, const UiFrame& frame, Color color) const = 0;

protected:
    Graphic() = default;
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    Graphic(const Graphic&) = default;
    Graphic& operator=(const Graphic&) = default;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace kes
