/*
 * Draws one picture over the widget's rectangle, with the uv rectangle choosing which part of it
 * shows.
 */
#include "platform/ui/raw_image.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/ui_painter.h"

namespace kes {

RawImage::RawImage(std::shared_ptr<const Picture> picture, Color color)
    : picture_(std::move(picture)) {
    SetColor(color);
}

void RawImage::UvRect(RectF uv) {
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || !std::isfinite(uv.w) ||
        !std::isfinite(uv.h)) {
        LogWarning("RawImage: non-finite uv rect replaced by the whole picture");
        uv = {0, 0, 1, 1};
    }
    uvRect_ = uv;
}

void RawImage::Paint(UiPainter& painter, const UiFrame& frame, Color color) const {
    RectF uv = uvRect_;
    // frame.Rect() never has negative sides, so a mirrored widget reads its uv backwards instead:
    // {0, 0, 1, 1} becomes {1, 0, -1, 1}.
    if (frame.scale.x < 0) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
    if (frame.scale.y < 0) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
    painter.Rect(frame.Rect(), picture_.get(), uv, color);
}

}  // namespace kes
