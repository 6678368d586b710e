/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Value, range
 * and rounding changes all pass through Set, which constrains the number, moves the anchors and
 * only then runs the bindings, so a binding sees the finished state. Touches take the same path:
 * SetFromPosition turns a position into a share of the slide area and hands it to NormalizedValue.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/ui/rect_transform.h"

namespace kes {

namespace {

RectTransform& EnsureRect(Entity& e) {
    if (auto* rt = e.GetComponent<RectTransform>()) return *rt;
    return e.AddComponent<RectTransform>();
}

void SetAxis(Vec2& v, bool horizontal, float value) {
    (horizontal ? v.x : v.y) = value;
}

}  // namespace

Slider::Slider(float minValue, float maxValue, float value) {
    // The range must be in place first, because Constrain reads min_ and max_.
    Range(minValue, maxValue);
    value_ = Constrain(value);
}

float Slider::Constrain(float v) const {
    if (std::isnan(v)) {
        LogWarning("Slider: NaN value replaced by the minimum");
        v = min_;
    }
    v = Clamp(v, min_, max_);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Range(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        LogWarning("Slider: non-finite range ignored");
        return;
    }
    if (maxValue < minValue) {
        LogWarning("Slider: range ", minValue, "..", maxValue, " is reversed; swapped");
        std::swap(minValue, maxValue);
    }
    min_ = minValue;
    max_ = maxValue;
    // Puts the old value through the new bounds: 8 in 0..10 becomes 5 when the range changes to
    // 0..5, and the bindings run with 5.
    Set(value_, true);
}

void Slider::WholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::Value(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float c = Constrain(v);
    bool changed = c != value_;
    value_ = c;
    // Runs even when the value is unchanged, since a new range alone moves the share: 5 is 0.5 of
    // 0..10 but 0.25 of 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::NormalizedValue(float n) {
    // NaN ends up at min_ here, without the warning that Constrain would log.
    if (std::isnan(n)) n = 0;
    Value(min_ + (max_ - min_) * Clamp01(n));
}

void Slider::FillRect(Entity* e) {
    fill_ = EntityRef(e);
    if (e) EnsureRect(*e);
    UpdateVisuals();
}

void Slider::HandleRect(Entity* e) {
    handle_ = EntityRef(e);
    if (e) EnsureRect(*e);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool h = IsHorizontal(direction_), rev = IsReversed(direction_);
    const float n = NormalizedValue();
    if (Entity* f = fill_.Get()) {
        RectTransform& rt = EnsureRect(*f);
        Vec2 lo = rt.AnchorMin(), hi = rt.AnchorMax();
        // Only the slide axis is written; the other keeps its anchors. At n = 0.3 the fill spans
        // 0..0.3, or 0.7..1 when reversed.
        SetAxis(lo, h, rev ? 1 - n : 0);
        SetAxis(hi, h, rev ? 1 : n);
        rt.Anchors(lo, hi);
    }
    if (Entity* hd = handle_.Get()) {
        RectTransform& rt = EnsureRect(*hd);
        Vec2 lo = rt.AnchorMin(), hi = rt.AnchorMax();
        // Both anchors land on one point, so the handle moves without stretching: n = 0.3 puts it
        // at 0.3, or at 0.7 when reversed.
        SetAxis(lo, h, rev ? 1 - n : n);
        SetAxis(hi, h, rev ? 1 - n : n);
        rt.Anchors(lo, hi);
    }
}

void Slider::SetFromPosition(Vec2 p) {
    const Entity* area = nullptr;
    if (const Entity* hd = handle_.Get()) area = hd->Parent();
    if (!area)
        if (const Entity* f = fill_.Get()) area = f->Parent();
    if (!area) area = &GetEntity();
    RectF r = RectTransform::FrameOf(*area).Rect();
    const bool h = IsHorizontal(direction_);
    float len = h ? r.w : r.h;
    // An area without length gives no share to compute, so the value stays and the division below
    // is avoided.
    if (len <= 0) return;
    // In an area that starts at x = 100 and is 200 long, a touch at 150 gives 0.25, or 0.75 when
    // reversed.
    float t = h ? (p.x - r.x) / len : (p.y - r.y) / len;
    if (IsReversed(direction_)) t = 1 - t;
    NormalizedValue(Clamp01(t));
}

void Slider::PressBegan(const PointerEvent& e) {
    SetPressed(true);
    SetFromPosition(e.position);
}

// Interactability is asked again on each move, because it can be switched off while the touch is
// held.
void Slider::PressMoved(const PointerEvent& e, bool /*inside*/) {
    // Held: the value follows the touch even outside the slider, as a dragged handle does.
    if (IsInteractable()) SetFromPosition(e.position);
}

void Slider::PressEnded(const PointerEvent& /*e*/, bool /*inside*/) {
    SetPressed(false);
}

void Slider::PressCancelled() {
    SetPressed(false);
}

}  // namespace kes
