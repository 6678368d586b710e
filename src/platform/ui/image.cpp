/*
 * Paints a sprite or solid rectangle in steps: find the sprite's uv, mirror it for negative scale,
 * shrink the rectangle to keep the aspect, then cut it to the fill. Simple and full images become
 * one quad, straight fills one cropped quad, and radial fills a row of vertical strips from
 * PaintRadial. Each cut goes through SubUv, so the texture stays in place while the visible part
 * changes.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/ui_painter.h"

namespace kes {

namespace {

// The uv of part `sub` of `rect`, where the whole rect shows `uv` (v runs down, y up).
RectF SubUv(RectF rect, RectF uv, RectF sub) {
    float fu = rect.w != 0 ? uv.w / rect.w : 0;
    float fv = rect.h != 0 ? uv.h / rect.h : 0;
    // The v offset is measured from the top edge. For a rect 100 high showing v 0..1, the bottom
    // part with y 0 and height 25 gets v 0.75 and height 0.25.
    return {uv.x + (sub.x - rect.x) * fu, uv.y + (rect.y + rect.h - (sub.y + sub.h)) * fv,
            sub.w * fu, sub.h * fv};
}

Vec2 OriginDirection(Image::FillOrigin o) {
    switch (o) {
        case Image::FillOrigin::Left:
            return {-1, 0};
        case Image::FillOrigin::Right:
            return {1, 0};
        case Image::FillOrigin::Top:
            return {0, 1};
        case Image::FillOrigin::Bottom:
            break;
    }
    return {0, -1};
}

// Narrow enough that the stair steps of the radial fill's edges stay under a few units.
constexpr float kRadialStripWidth = 3;
constexpr int kRadialMinStrips = 8;
constexpr int kRadialMaxStrips = 96;

}  // namespace

RectF SpriteUv(const Sprite* sprite) {
    if (!sprite || !sprite->GetPicture()) return {0, 0, 1, 1};
    const Picture& p = *sprite->GetPicture();
    RectI r = sprite->Rect();
    // Floats keep the divisions below from truncating: a sprite 64 wide at x 128 in a picture 256
    // wide gives u 0.5 and width 0.25.
    float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    return {r.x / w, r.y / h, r.w / w, r.h / h};
}

Image::Image(std::shared_ptr<const Sprite> sprite, Color color) : sprite_(std::move(sprite)) {
    SetColor(color);
}

void Image::SetFill(FillMethod method, FillOrigin origin) {
    type_ = Type::Filled;
    fillMethod_ = method;
    fillOrigin_ = origin;
}

void Image::SetFill(FillMethod method) {
    SetFill(method, method == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom);
}

void Image::FillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

void Image::Paint(UiPainter& painter, const UiFrame& frame, Color color) const {
    RectF rect = frame.Rect();
    const Picture* picture = sprite_ ? sprite_->GetPicture().get() : nullptr;
    RectF uv = SpriteUv(sprite_.get());
    // A mirrored widget shows the sprite mirrored.
    if (frame.scale.x < 0) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
    // The uv starts at its far edge and runs backwards: v 0.25 with height 0.5 becomes 0.75 with
    // -0.5. SubUv still works, as its scale simply turns negative.
    if (frame.scale.y < 0) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};

    // The size checks keep the aspect divisions below away from zero.
    if (preserveAspect_ && sprite_ && sprite_->Rect().w > 0 && sprite_->Rect().h > 0 &&
        rect.w > 0 && rect.h > 0) {
        float aspect =
            static_cast<float>(sprite_->Rect().w) / static_cast<float>(sprite_->Rect().h);
        if (rect.w / rect.h > aspect) {
            float w = rect.h * aspect;
            // The spare width must be taken before rect.w is overwritten. A square sprite in a 200
            // by 100 rect leaves 100 spare, so a pivot of 0.5 moves it right by 50.
            rect.x += (rect.w - w) * frame.pivot.x;
            rect.w = w;
        } else {
            float h = rect.w / aspect;
            rect.y += (rect.h - h) * frame.pivot.y;
            rect.h = h;
        }
    }

    // Taking full fills here also means the radial path never has to handle a whole turn, where
    // the start and end rays coincide.
    if (type_ == Type::Simple || fillAmount_ >= 1) {
        painter.Rect(rect, picture, uv, color);
        return;
    }
    if (fillAmount_ <= 0) return;
    const float a = fillAmount_;
    RectF part = rect;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            part.w = rect.w * a;
            if (fillOrigin_ == FillOrigin::Right) part.x = rect.x + rect.w - part.w;
            break;
        case FillMethod::Vertical:
            part.h = rect.h * a;
            if (fillOrigin_ == FillOrigin::Top) part.y = rect.y + rect.h - part.h;
            break;
        case FillMethod::Radial360:
            PaintRadial(painter, rect, picture, uv, color);
            return;
    }
    // Cropping the uv along with the rectangle reveals the sprite instead of squeezing it: a
    // quarter fill from the right of a rect 200 wide draws its last 50 units with the last quarter
    // of the uv.
    painter.Rect(part, picture, SubUv(rect, uv, part), color);
}

void Image::PaintRadial(UiPainter& painter, RectF rect, const Picture* picture, RectF uv,
                        Color color) const {
    if (rect.w <= 0 || rect.h <= 0) return;
    // Angles are measured in the rect's normalised space, so on a wide rect half a sweep
    // still ends at the opposite side.
    const Vec2 start = OriginDirection(fillOrigin_);
    const float sweep = fillAmount_ * 2 * kPi;
    // With y up, angles grow counter-clockwise, so a clockwise sweep counts them negatively.
    const float sign = fillClockwise_ ? -1.0f : 1.0f;
    const Vec2 end = Rotate(start, sign * sweep * kRadToDeg);
    const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
    const float startAngle = std::atan2(start.y, start.x);

    auto inside = [&](float x, float y) {
        float dx = (x - cx) / rect.w, dy = (y - cy) / rect.h;
        // The centre has no direction of its own, so it is counted as filled.
        if (dx == 0 && dy == 0) return true;
        float t = sign * (std::atan2(dy, dx) - startAngle);
        t = std::fmod(t, 2 * kPi);
        // fmod keeps the sign, so negative angles gain a turn. Starting at Bottom (-90 degrees)
        // and going clockwise, a point at the left (180) gives -270, then 90: it is filled from an
        // amount of 0.25 up.
        if (t < 0) t += 2 * kPi;
        return t <= sweep;
    };

    int strips = static_cast<int>(std::ceil(rect.w / kRadialStripWidth));
    // A width of 20 asks for 7 strips and gets 8 of 2.5 units; a width of 600 asks for 200 and
    // gets 96 of 6.25.
    strips = std::clamp(strips, kRadialMinStrips, kRadialMaxStrips);
    const float stripW = rect.w / static_cast<float>(strips);
    std::vector<float> cuts;
    for (int i = 0; i < strips; ++i) {
        float x0 = rect.x + static_cast<float>(i) * stripW;
        float xm = x0 + stripW / 2;
        float u = (xm - cx) / rect.w;
        // Along the strip's middle line the sweep changes only where it crosses the start
        // ray, the end ray, or passes the centre; between those it is all in or all out.
        cuts.assign({rect.y, rect.y + rect.h, cy});
        for (Vec2 ray : {start, end}) {
            // A vertical ray never crosses the middle line, and a ratio of zero or less means the
            // ray does not reach it on this side of the centre.
            if (ray.x == 0 || u / ray.x <= 0) continue;
            // The ratio is the distance along the ray in normalised space, so only the height
            // scales it back to units.
            float y = cy + (u / ray.x) * ray.y * rect.h;
            if (y > rect.y && y < rect.y + rect.h) cuts.push_back(y);
        }
        std::sort(cuts.begin(), cuts.end());
        float runStart = 0;
        bool inRun = false;
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            float y0 = cuts[k], y1 = cuts[k + 1];
            // Cuts can coincide, and an empty segment has no midpoint worth testing.
            if (y1 <= y0) continue;
            // The midpoint lies away from the cuts, where rounding could tip the answer.
            // Neighbouring filled segments join into one run and so one quad.
            bool in = inside(xm, (y0 + y1) / 2);
            if (in && !inRun) {
                runStart = y0;
                inRun = true;
            } else if (!in && inRun) {
                RectF part{x0, runStart, stripW, y0 - runStart};
                painter.Rect(part, picture, SubUv(rect, uv, part), color);
                inRun = false;
            }
        }
        // A run that reaches the top edge has no unfilled segment after it to close it, so it is
        // drawn here.
        if (inRun) {
            RectF part{x0, runStart, stripW, rect.y + rect.h - runStart};
            painter.Rect(part, picture, SubUv(rect, uv, part), color);
        }
    }
}

}  // namespace kes
