/*
 * Turns a value and a handle length into the handle's anchors, and touches back into values.
 * PressBegan must run first, as it records the grab offset that Follow subtracts; moves then go
 * through Follow, Value and Set, so listeners hear a drag just as they hear a change made by code.
 */
#include "platform/ui/scroll_bar.h"

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/ui/rect_transform.h"

namespace kes {

// The members are listed by hand, so a new field that is not added here silently starts at its
// default in every copy.
ScrollBar::ScrollBar(const ScrollBar& other)
    : ComponentBase<ScrollBar>(other),
      Selectable(other),
      PointerTarget(other),
      value_(other.value_),
      size_(other.size_),
      direction_(other.direction_),
      handle_(other.handle_),
      onValueChanged_(other.onValueChanged_) {}

void ScrollBar::Value(float v) {
    Set(v, true);
}
void ScrollBar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void ScrollBar::Set(float v, bool notify) {
    float c = std::isnan(v) ? 0.0f : Clamp01(v);
    bool changed = c != value_;
    value_ = c;
    UpdateVisuals();
    // Runs last, so a listener already finds the new value stored and the handle in place.
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void ScrollBar::Size(float s) {
    size_ = std::isnan(s) ? 1.0f : Clamp01(s);
    UpdateVisuals();
}

void ScrollBar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void ScrollBar::HandleRect(Entity* e) {
    handle_ = EntityRef(e);
    if (e && !e->GetComponent<RectTransform>()) e->AddComponent<RectTransform>();
    UpdateVisuals();
}

void ScrollBar::UpdateVisuals() {
    Entity* hd = handle_.Get();
    if (!hd) return;
    auto* rt = hd->GetComponent<RectTransform>();
    if (!rt) return;
    // The handle slides over what its length leaves free: value 0.5 with size 0.2 gives 0.4..0.6,
    // and value 1 gives 0.8..1. Reversed, 0.2..0.4 becomes 0.6..0.8.
    float lo = value_ * (1 - size_), hi = lo + size_;
    if (IsReversed(direction_)) {
        float l = 1 - hi;
        hi = 1 - lo;
        lo = l;
    }
    // The anchors across the bar are read and written back unchanged.
    Vec2 amin = rt->AnchorMin(), amax = rt->AnchorMax();
    if (IsHorizontal(direction_)) {
        amin.x = lo;
        amax.x = hi;
    } else {
        amin.y = lo;
        amax.y = hi;
    }
    rt->Anchors(amin, amax);
}

void ScrollBar::Follow(Vec2 p) {
    const Entity* hd = handle_.Get();
    const Entity* area = hd && hd->Parent() ? hd->Parent() : &GetEntity();
    // Canvas units, like the touch, so the area's scale is already counted.
    RectF r = RectTransform::FrameOf(*area).Rect();
    const bool h = IsHorizontal(direction_);
    float len = h ? r.w : r.h;
    float travel = len * (1 - size_);
    // A handle that fills the area, or an area without length, has nowhere to go, and the division
    // below would fail.
    if (travel <= 0) return;
    float a = h ? p.x - r.x : p.y - r.y;
    if (IsReversed(direction_)) a = len - a;
    Value((a - grabOffset_) / travel);
}

void ScrollBar::PressBegan(const PointerEvent& e) {
    SetPressed(true);
    grabbed_ = true;
    const Entity* hd = handle_.Get();
    const Entity* area = hd && hd->Parent() ? hd->Parent() : &GetEntity();
    RectF r = RectTransform::FrameOf(*area).Rect();
    const bool h = IsHorizontal(direction_);
    float len = h ? r.w : r.h;
    float a = h ? e.position.x - r.x : e.position.y - r.y;
    if (IsReversed(direction_)) a = len - a;
    // With length 100, value 0.5 and size 0.2 the handle covers 40..60. A touch at 45 holds it 5
    // from its start; one at 90 takes the half length 10, and Follow gives (90 - 10) / 80 = 1.
    float start = value_ * (1 - size_) * len, handleLen = size_ * len;
    // On the handle: hold it where it was touched; on the track: jump its centre to the touch.
    grabOffset_ = a >= start && a <= start + handleLen ? a - start : handleLen / 2;
    Follow(e.position);
}

void ScrollBar::PressMoved(const PointerEvent& e, bool /*inside*/) {
    // A bar disabled during a press stops following but still counts as dragged until the release
    // or cancel.
    if (IsInteractable()) Follow(e.position);
}

void ScrollBar::PressEnded(const PointerEvent& /*e*/, bool /*inside*/) {
    SetPressed(false);
    grabbed_ = false;
}

void ScrollBar::PressCancelled() {
    SetPressed(false);
    grabbed_ = false;
}

}  // namespace kes
