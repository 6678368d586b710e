// A picture (not a sprite) shown through a uv rectangle: render targets,
// pictures painted at run time, scrolling backgrounds (move the uv rect).
#pragma once

#include <memory>

#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/ui/graphic.h"

namespace kes {

class RawImage : public ComponentBase<RawImage>, public Graphic {
public:
    RawImage() = default;
    explicit RawImage(std::shared_ptr<const Picture> picture, Color color = Color::White());

    const std::shared_ptr<const Picture>& GetPicture() const { return picture_; }
    void SetPicture(std::shared_ptr<const Picture> picture) { picture_ = std::move(picture); }
    // Normalised, v down; values past 0..1 repeat or clamp as the picture's wrap mode says.
    RectF UvRect() const { return uvRect_; }
    void UvRect(RectF uv);

    void Paint(UiPainter& painter, const UiFrame& frame, Color color) const override;

private:
    std::shared_ptr<const Picture> picture_;
    RectF uvRect_{0, 0, 1, 1};
};

}  // namespace kes
