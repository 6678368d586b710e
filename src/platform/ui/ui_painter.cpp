/*
 * Turns rectangles and texts given in canvas units into draw list items, dropping those that are
 * invisible or wholly outside the clip. The placement chooses the mapping: Canvas space goes
 * through CanvasToScreen, World space through ToWorld. The clip is painter state, so it must be
 * set before the calls it should limit.
 */
#include "platform/ui/ui_painter.h"

#include <utility>

#include "platform/ui/rect_transform.h"

namespace kes {

Vec2 UiPainter::ToWorld(Vec2 canvas) const {
    return placement_.worldOrigin + canvas * placement_.worldPerUnit;
}

void UiPainter::Rect(RectF rect, const Picture* picture, RectF uv, Color tint) {
    if (tint.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
    if (clip_) {
        RectF c = Intersect(rect, *clip_);
        if (c.w <= 0 || c.h <= 0) return;
        // uv runs with x and against y (v is down, canvas y is up).
        float du = uv.w / rect.w, dv = uv.h / rect.h;
        // A rect 0,0,100,100 with uv 0,0,1,1, clipped to its lower half (c is 0,0,100,50), has dv
        // = 0.01, so uv.y becomes (100 - 50) * 0.01 = 0.5 with height 0.5: the picture's lower
        // half.
        RectF cut{uv.x + (c.x - rect.x) * du, uv.y + (rect.y + rect.h - (c.y + c.h)) * dv, c.w * du,
                  c.h * dv};
        rect = c;
        uv = cut;
    }
    DrawQuad q;
    q.picture = picture;
    q.uv = uv;
    q.tint = tint;
    Vec2 tl{rect.x, rect.y + rect.h}, tr{rect.x + rect.w, rect.y + rect.h};
    Vec2 br{rect.x + rect.w, rect.y}, bl{rect.x, rect.y};
    if (placement_.space == DrawSpace::Canvas) {
        q.corners[0] = CanvasToScreen(tl);
        q.corners[1] = CanvasToScreen(tr);
        q.corners[2] = CanvasToScreen(br);
        q.corners[3] = CanvasToScreen(bl);
    } else {
        q.corners[0] = ToWorld(tl);
        q.corners[1] = ToWorld(tr);
        q.corners[2] = ToWorld(br);
        q.corners[3] = ToWorld(bl);
    }
    out_.AddQuad(placement_.space, placement_.layer, placement_.order, q);
}

void UiPainter::Text(DrawText text, RectF box) {
    if (text.text.empty() || text.color.a <= 0) return;
    if (clip_) {
        RectF c = Intersect(box, *clip_);
        if (c.w <= 0 || c.h <= 0) return;
    }
    if (placement_.space == DrawSpace::Canvas) {
        // The whole box is passed on, not its clipped part, so clipping does not change how the
        // text wraps or aligns.
        text.box = CanvasToScreen(box);
        std::optional<RectF> scissor;
        if (clip_) scissor = CanvasToScreen(*clip_);
        out_.AddText(DrawSpace::Canvas, placement_.layer, placement_.order, std::move(text),
                     scissor);
    } else {
        Vec2 bottomLeft = ToWorld({box.x, box.y});
        float k = placement_.worldPerUnit;
        text.box = {bottomLeft.x, bottomLeft.y, box.w * k, box.h * k};
        // The size has to scale with the box: at k = 0.01 a size of 32 becomes 0.32.
        text.size *= k;
        out_.AddText(DrawSpace::World, placement_.layer, placement_.order, std::move(text));
    }
}

}  // namespace kes
