// A sprite (or a solid rectangle when it has none) filling the widget's rect.
// Filled images show only part of themselves, for bars and cooldown dials:
// horizontal and vertical fills cut the rectangle; the radial fill sweeps
// around the centre and is drawn as thin vertical strips (the draw list's
// quads carry one uv rectangle each, so a true wedge cannot be textured).
#pragma once

#include <memory>

#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/ui/graphic.h"

namespace kes {

class Image : public ComponentBase<Image>, public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: the side the sweep starts from.
    enum class FillOrigin { Left, Right, Bottom, Top };

    Image() = default;
    explicit Image(std::shared_ptr<const Sprite> sprite, Color color = Color::White());

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    // Fit the sprite's aspect inside the rect (placed by the pivot) instead of stretching it.
    bool PreserveAspect() const { return preserveAspect_; }
    void PreserveAspect(bool v) { preserveAspect_ = v; }

    Type GetType() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    // Also makes the image Filled; the origin defaults to the method's usual start.
    void SetFill(FillMethod method, FillOrigin origin);
    void SetFill(FillMethod method);
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    // Radial only: sweep clockwise (the default) or counter-clockwise.
    bool FillClockwise() const { return fillClockwise_; }
    void FillClockwise(bool v) { fillClockwise_ = v; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0.
    void FillAmount(float amount);

    void Paint(UiPainter& painter, const UiFrame& frame, Color color) const override;

private:
    void PaintRadial(UiPainter& painter, RectF rect, const Picture* picture, RectF uv,
                     Color color) const;

    std::shared_ptr<const Sprite> sprite_;
    bool preserveAspect_ = false;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
};

// The uv rectangle (normalised, v down) of a sprite within its picture; the whole picture
// when there is no sprite.
RectF SpriteUv(const Sprite* sprite);

}  // namespace kes
