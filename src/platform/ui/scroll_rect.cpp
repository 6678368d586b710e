#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"

namespace kes {

namespace {

// The content's new lower edge along one axis: inside [view - hidden, view].
float ClampedEdge(float contentMin, float contentLen, float viewMin, float viewLen, float delta) {
    float hidden = contentLen - viewLen;
    // Content that fits in the view stays where it is.
    if (hidden <= 0) return contentMin;
    // Content 500 long in a view of 200 at 0 hides 300, so its edge stays within -300..0: from
    // -100, a delta of -250 stops at -300.
    return Clamp(contentMin + delta, viewMin - hidden, viewMin);
}

bool SameRect(const RectF& a, const RectF& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Whether two rectangles (canvas units) share any part, edges included.
bool Overlap(const RectF& a, const RectF& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The view grown by `views` of its own length along the scrolled axes.
RectF Grown(const RectF& view, float views, bool horizontal, bool vertical) {
    const float dx = horizontal ? view.w * views : 0, dy = vertical ? view.h * views : 0;
    return {view.x - dx, view.y - dy, view.w + 2 * dx, view.h + 2 * dy};
}

float Normalised(float contentMin, float contentLen, float viewMin, float viewLen, float fits) {
    float hidden = contentLen - viewLen;
    if (hidden <= 0) return fits;
    // 0 means the lower or left edges meet, 1 the upper or right ones. With 300 hidden and the
    // content's edge 75 below the view's, the result is 0.25.
    return Clamp01((viewMin - contentMin) / hidden);
}

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentBase<ScrollRect>(other),
      PointerTarget(other),
      content_(other.content_),
      viewport_(other.viewport_),
      hBar_(other.hBar_),
      vBar_(other.vBar_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      sensitivity_(other.sensitivity_),
      onValueChanged_(other.onValueChanged_),
      pages_(other.pages_),
      sleepFar_(other.sleepFar_) {}

Entity* ScrollRect::Viewport() const {
    Entity* v = viewport_.Get();
    return v ? v : &GetEntity();
}

void ScrollRect::ScrollSensitivity(float s) {
    if (!std::isfinite(s)) {
        LogWarning("ScrollRect: non-finite scroll sensitivity ignored");
        return;
    }
    sensitivity_ = s;
}

bool ScrollRect::GetBounds(Bounds& out) const {
    const Entity* content = content_.Get();
    if (!content) return false;
    out.content = RectTransform::FrameOf(*content).Rect();
    out.view = RectTransform::FrameOf(*Viewport()).Rect();
    return true;
}

Vec2 ScrollRect::NormalizedPosition() const {
    Bounds b;
    // Left and top, the same answer as for content that fits.
    if (!GetBounds(b)) return {0, 1};
    return {Normalised(b.content.x, b.content.w, b.view.x, b.view.w, 0),
            Normalised(b.content.y, b.content.h, b.view.y, b.view.h, 1)};
}

void ScrollRect::MoveContent(Vec2 d) {
    Entity* content = content_.Get();
    if (!content || (d.x == 0 && d.y == 0)) return;
    // The anchored position is in the parent's own units.
    Vec2 s = content->Parent() ? RectTransform::FrameOf(*content->Parent()).scale : Vec2{1, 1};
    // A parent flattened on either axis cannot turn a canvas distance into its own units, so
    // nothing moves.
    if (s.x == 0 || s.y == 0) return;
    Vec3 p = content->LocalPosition();
    // At a parent scale of 2, a canvas move of 10 changes the local position by 5.
    content->LocalPosition({p.x + d.x / s.x, p.y + d.y / s.y, p.z});
}

// The caller must read `before` ahead of MoveContent, since afterwards the old position can no
// longer be derived. The bars are synced first, so listeners see them in step.
void ScrollRect::Notify(Vec2 before) {
    Vec2 now = NormalizedPosition();
    SyncBars();
    if (now != before) onValueChanged_.Invoke(now);
}

void ScrollRect::ScrollBy(Vec2 delta) {
    settling_ = false;
    Bounds b;
    if (!GetBounds(b)) return;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    Vec2 before = NormalizedPosition();
    Vec2 move;
    if (horizontal_)
        move.x = ClampedEdge(b.content.x, b.content.w, b.view.x, b.view.w, delta.x) - b.content.x;
    if (vertical_)
        move.y = ClampedEdge(b.content.y, b.content.h, b.view.y, b.view.h, delta.y) - b.content.y;
    MoveContent(move);
    Notify(before);
}

namespace {

// How far the content must move along one axis for [lo, lo + len] to lie in the view (its
// start first when it is longer than the view).
float MoveToShow(float lo, float len, float viewLo, float viewLen) {
    if (lo < viewLo || len > viewLen) return viewLo - lo;
    if (lo + len > viewLo + viewLen) return viewLo + viewLen - (lo + len);
    return 0;
}

}  // namespace

void ScrollRect::ScrollToShow(RectF rect) {
    Bounds b;
    if (!GetBounds(b)) return;
    Vec2 move{horizontal_ ? MoveToShow(rect.x, rect.w, b.view.x, b.view.w) : 0,
              vertical_ ? MoveToShow(rect.y, rect.h, b.view.y, b.view.h) : 0};
    if (pages_ >= 2 && horizontal_ && b.content.w > b.view.w) {
        // The page whose stop puts the rect's centre nearest the view's.
        const float last = static_cast<float>(pages_ - 1);
        const float hidden = b.content.w - b.view.w;
        const float offset = rect.x + rect.w / 2 - b.content.x;
        const float wanted = Clamp01((offset - b.view.w / 2) / hidden);
        settleFrom_ = HorizontalNormalizedPosition();
        settleTo_ = std::round(wanted * last) / last;
        settleTime_ = 0;
        settling_ = settleTo_ != settleFrom_;
        move.x = 0;
    }
    if (move.y != 0 || move.x != 0) {
        const bool gliding = settling_;
        ScrollBy(move);
        settling_ = gliding;
    }
}

void ScrollRect::NormalizedPosition(Vec2 n) {
    // A position set from outside (a page marker, a bar moved by code) ends a glide.
    settling_ = false;
    MoveTo(n);
}

void ScrollRect::MoveTo(Vec2 n) {
    Bounds b;
    if (!GetBounds(b)) return;
    Vec2 before = NormalizedPosition();
    n = {std::isnan(n.x) ? 0.0f : Clamp01(n.x), std::isnan(n.y) ? 1.0f : Clamp01(n.y)};
    Vec2 move;
    float hx = b.content.w - b.view.w, hy = b.content.h - b.view.h;
    // Setting a position is not bound by the axis switches: those are about the user's drags.
    if (hx > 0) move.x = (b.view.x - n.x * hx) - b.content.x;
    if (hy > 0) move.y = (b.view.y - n.y * hy) - b.content.y;
    MoveContent(move);
    Notify(before);
}

void ScrollRect::HorizontalNormalizedPosition(float n) {
    NormalizedPosition({n, NormalizedPosition().y});
}

void ScrollRect::VerticalNormalizedPosition(float n) {
    NormalizedPosition({NormalizedPosition().x, n});
}

void ScrollRect::SyncBars() {
    Bounds b;
    if (!GetBounds(b)) return;
    Vec2 n = NormalizedPosition();
    auto sync = [](const EntityRef& ref, float value, float size) {
        Entity* e = ref.Get();
        ScrollBar* bar = e ? e->GetComponent<ScrollBar>() : nullptr;
        // A held bar is left alone; writing to it would pull the handle away from the touch.
        if (!bar || bar->IsDragging()) return;
        bar->Size(size);
        // Silent, because this change comes from the content and not from the bar.
        bar->SetValueWithoutNotify(value);
    };
    // The handle shows the visible share: a view of 200 over content of 500 gives 0.4, and empty
    // content a full-length handle.
    sync(hBar_, n.x, b.content.w > 0 ? Clamp01(b.view.w / b.content.w) : 1.0f);
    sync(vBar_, n.y, b.content.h > 0 ? Clamp01(b.view.h / b.content.h) : 1.0f);
}

void ScrollRect::LateUpdate() {
    const bool barHeld = BarHeld();
    if (barHeld) settling_ = false;
    // A bar being dragged leads; otherwise the bars follow the content.
    auto dragged = [](const EntityRef& ref) -> ScrollBar* {
        Entity* e = ref.Get();
        ScrollBar* bar = e ? e->GetComponent<ScrollBar>() : nullptr;
        return bar && bar->IsDragging() ? bar : nullptr;
    };
    Vec2 n = NormalizedPosition();
    if (ScrollBar* h = dragged(hBar_)) n.x = h->Value();
    if (ScrollBar* v = dragged(vBar_)) n.y = v->Value();
    if (n != NormalizedPosition())
        MoveTo(n);
    else
        SyncBars();

    if (dragging_) MeasureVelocity();
    // The bar let go: its page, the nearest.
    if (barWasHeld_ && !barHeld && !dragging_) Settle(0);
    barWasHeld_ = barHeld;
    if (settling_) StepSettle();
    // Last, after every move of the frame.
    if (sleepFar_) KeepFarAsleep();
}

void ScrollRect::SleepFarContent(bool on) {
    if (on == sleepFar_) return;
    sleepFar_ = on;
    judged_ = false;
    if (!on) WakeAll();
}

void ScrollRect::WakeAll() {
    std::vector<EntityRef> woken;
    woken.swap(asleep_);
    for (const EntityRef& ref : woken)
        if (Entity* e = ref.Get()) e->SetActive(true);
}

void ScrollRect::KeepFarAsleep() {
    Entity* content = content_.Get();
    if (!content) return;
    const UiFrame frame = RectTransform::FrameOf(*content);
    const RectF contentRect = frame.Rect();
    const RectF view = RectTransform::FrameOf(*Viewport()).Rect();
    if (judged_ && SameRect(contentRect, judgedContent_) && SameRect(view, judgedView_) &&
        content->ChildCount() == judgedChildren_)
        return;
    judged_ = true;
    judgedContent_ = contentRect;
    judgedView_ = view;
    judgedChildren_ = content->ChildCount();
    // Woken within one view's length of the view, put to sleep beyond two: a child near the
    // edge of the margin does not flip every frame, and no move of a frame reaches one asleep.
    const RectF wake = Grown(view, 1, horizontal_, vertical_);
    const RectF keep = Grown(view, 2, horizontal_, vertical_);
    // Decided first, applied after: an entry's hooks on enable must not run under this walk.
    std::vector<EntityRef> toSleep, toWake;
    for (Entity* child : content->Children()) {
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        if (!Overlap(RectTransform::ChildFrame(frame, *child).Rect(), keep))
            toSleep.emplace_back(child);
    }
    for (size_t i = 0; i < asleep_.size();) {
        Entity* e = asleep_[i].Get();
        const bool gone = !e || e->Parent() != content;
        if (gone || Overlap(RectTransform::ChildFrame(frame, *e).Rect(), wake)) {
            if (!gone) toWake.push_back(asleep_[i]);
            asleep_[i] = asleep_.back();
            asleep_.pop_back();
        } else {
            ++i;
        }
    }
    for (const EntityRef& ref : toSleep) {
        if (Entity* e = ref.Get()) {
            e->SetActive(false);
            asleep_.push_back(ref);
        }
    }
    for (const EntityRef& ref : toWake)
        if (Entity* e = ref.Get()) e->SetActive(true);
}

bool ScrollRect::BarHeld() const {
    const Entity* e = hBar_.Get();
    const ScrollBar* bar = e ? e->GetComponent<ScrollBar>() : nullptr;
    return bar && bar->IsDragging();
}

void ScrollRect::MeasureVelocity() {
    Bounds b;
    if (!GetBounds(b)) return;
    const float dt = GetScene().DeltaTime();
    if (dt <= 0) return;
    const float speed = (b.content.x - lastX_) / dt;
    lastX_ = b.content.x;
    // Mostly the last few frames: a finger that stopped before letting go has no speed left.
    velocityX_ = Lerp(velocityX_, speed, std::min(1.0f, dt * 20));
}

void ScrollRect::Settle(int direction) {
    if (pages_ < 2) return;
    Bounds b;
    if (!GetBounds(b) || b.content.w <= b.view.w) return;
    const float last = static_cast<float>(pages_ - 1);
    const float at = HorizontalNormalizedPosition() * last;
    // The next page in the direction (from within a hair of a page, the one past it); during a
    // glide, the one past the page it is heading for, so quick steps add up.
    constexpr float kOnPage = 1e-3f;
    float page = direction > 0   ? std::floor(at + kOnPage) + 1
                 : direction < 0 ? std::ceil(at - kOnPage) - 1
                                 : std::round(at);
    if (settling_ && direction != 0)
        page = std::round(settleTo_ * last) + static_cast<float>(direction);
    settleFrom_ = HorizontalNormalizedPosition();
    settleTo_ = Clamp(page, 0.0f, last) / last;
    settleTime_ = 0;
    settling_ = true;
}

void ScrollRect::StepSettle() {
    settleTime_ += GetScene().DeltaTime();
    const float t = Clamp01(settleTime_ / kSettleSeconds);
    // Eases out: quick at first, resting gently on the page.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    MoveTo({Lerp(settleFrom_, settleTo_, eased), NormalizedPosition().y});
    if (t >= 1) settling_ = false;
}

bool ScrollRect::WantsDrag() const {
    // Without content or a free axis it declines the drag, which leaves the touch to a drag taker
    // further up.
    return content_.Get() && (horizontal_ || vertical_) &&
           CanvasGroup::StateAt(GetEntity()).interactable;
}

void ScrollRect::DragBegan(const PointerEvent& /*e*/) {
    dragging_ = true;
    settling_ = false;
    velocityX_ = 0;
    Bounds b;
    if (GetBounds(b)) lastX_ = b.content.x;
}

void ScrollRect::Dragged(const PointerEvent& e) {
    // The delta is in canvas units, so the content keeps pace with the finger until it reaches an
    // end.
    ScrollBy(e.delta);
}

void ScrollRect::DragEnded(const PointerEvent& /*e*/) {
    dragging_ = false;
    // This frame's last moves count too.
    MeasureVelocity();
    // Content moving left shows what lies right: the normalised position grows.
    int direction = 0;
    if (std::abs(velocityX_) >= kFlickSpeed) direction = velocityX_ < 0 ? 1 : -1;
    Settle(direction);
}

void ScrollRect::Wheel(float dy) {
    if (vertical_) {
        ScrollBy({0, dy * sensitivity_});
    } else if (horizontal_ && pages_ >= 2) {
        // A step of the wheel turns one page.
        if (dy != 0) Settle(dy > 0 ? 1 : -1);
    } else if (horizontal_) {
        ScrollBy({-dy * sensitivity_, 0});
    }
}

}  // namespace kes
