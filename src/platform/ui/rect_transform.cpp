/*
 * Resolves where a widget sits by climbing from its entity to the outermost canvas, or to an
 * entity without a parent, and composing one UiFrame per level on the way back down. ChildFrame
 * does the math of one level, FrameOf the climb, and RootFrame is where it ends. Nothing is
 * cached, so each call sees the current anchors, positions and scales, at the cost of walking the
 * parents again.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/scene/entity.h"
#include "platform/ui/canvas.h"

namespace kes {

namespace {

constexpr float kViewW = static_cast<float>(kReferenceWidth);
constexpr float kViewH = static_cast<float>(kReferenceHeight);

// Layout values come from screen descriptions; a NaN would spread through every child's rect.
Vec2 Checked(Vec2 v, Vec2 fallback, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return v;
    LogWarning("RectTransform: non-finite ", what, " replaced");
    return fallback;
}

}  // namespace

RectF UiFrame::Rect() const {
    RectF local = LocalRect();
    Vec2 a = ToCanvas({local.x, local.y});
    Vec2 b = ToCanvas({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 UiFrame::ToLocal(Vec2 canvas) const {
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(canvas.x - origin.x, scale.x), div(canvas.y - origin.y, scale.y)};
}

Vec2 CanvasToScreen(Vec2 canvas) {
    return {canvas.x, kViewH - canvas.y};
}
Vec2 ScreenToCanvas(Vec2 screen) {
    return {screen.x, kViewH - screen.y};
}
RectF CanvasToScreen(RectF r) {
    // The top edge becomes the y-down origin, so the height has to be added first: in a view 1280
    // high, y 100 with h 50 gives 1130.
    return {r.x, kViewH - (r.y + r.h), r.w, r.h};
}

RectF Intersect(RectF a, RectF b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that only share an edge count as not meeting.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform::RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 pivot) {
    AnchorMin(anchorMin);
    AnchorMax(anchorMax);
    SizeDelta(sizeDelta);
    Pivot(pivot);
}

void RectTransform::AnchorMin(Vec2 v) {
    anchorMin_ = Checked(v, {0.5f, 0.5f}, "anchor");
}
void RectTransform::AnchorMax(Vec2 v) {
    anchorMax_ = Checked(v, {0.5f, 0.5f}, "anchor");
}
void RectTransform::Pivot(Vec2 v) {
    pivot_ = Checked(v, {0.5f, 0.5f}, "pivot");
}
void RectTransform::SizeDelta(Vec2 v) {
    sizeDelta_ = Checked(v, {0, 0}, "size");
}

Vec2 RectTransform::AnchoredPosition() const {
    return GetEntity().LocalPosition().XY();
}

void RectTransform::AnchoredPosition(Vec2 v) {
    v = Checked(v, {0, 0}, "position");
    Entity& e = GetEntity();
    // Only x and y belong to the layout; the entity's z is carried over.
    e.LocalPosition({v, e.LocalPosition().z});
}

void RectTransform::FillParent(float inset) {
    if (!std::isfinite(inset)) inset = 0;
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // The size delta is added to the whole spread, so the inset counts twice: 10 in a parent 300
    // wide leaves 280, centred by the pivot and the zero position.
    sizeDelta_ = {-2 * inset, -2 * inset};
    AnchoredPosition({0, 0});
}

UiFrame RectTransform::RootFrame() {
    UiFrame f;
    f.size = {kViewW, kViewH};
    f.pivot = {0.5f, 0.5f};
    f.origin = {kViewW / 2, kViewH / 2};
    return f;
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, const Entity& child) {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin_;
        anchorMax = rt->anchorMax_;
        pivot = rt->pivot_;
        sizeDelta = rt->sizeDelta_;
    }
    Vec2 position = child.LocalPosition().XY();
    Vec3 s3 = child.LocalScale();

    // Everything below is in the parent's own units, relative to the parent's pivot.
    RectF p = parent.LocalRect();
    // For example, a parent 200 wide with a centred pivot spans -100..100; anchors 0.25..0.75 give
    // -50..50, a spread of 100, and a size delta of 20 makes the child 120 wide. With pivot x 0
    // its reference point is -50.
    Vec2 aMin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    Vec2 aMax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    Vec2 spread = aMax - aMin;
    Vec2 reference{aMin.x + spread.x * pivot.x, aMin.y + spread.y * pivot.y};

    UiFrame f;
    f.size = spread + sizeDelta;
    f.pivot = pivot;
    // The offset is scaled by the parents only; the child's own scale acts on what lies inside its
    // frame, so scaling a widget does not shift its pivot.
    f.origin = parent.ToCanvas(reference + position);
    f.scale = {parent.scale.x * s3.x, parent.scale.y * s3.y};
    return f;
}

UiFrame RectTransform::FrameOf(const Entity& e) {
    const Entity* parent = e.Parent();
    // A canvas below another canvas is laid out like an ordinary child; only the outermost one
    // fills the view.
    if (e.GetComponent<Canvas>() && (!parent || !parent->GetComponentInParent<Canvas>()))
        return RootFrame();
    return ChildFrame(parent ? FrameOf(*parent) : RootFrame(), e);
}

}  // namespace kes
