// A scroll view: a content rect moved inside a viewport that clips it. Drags
// (a touch that moved past the drag threshold, also one that began on a button
// in the list) and the wheel move the content; it always stays within the
// viewport's bounds (no elastic overshoot). Normalised positions are 0..1:
// horizontal 0 shows the left end, vertical 1 shows the top (as in the
// familiar engine); along an axis where the content fits, they read 0
// (horizontal) and 1 (vertical) and the content does not move.
// The scroll view's own rect takes touches, so empty parts of a list scroll too.
// A paged view (Pages(n), n > 1) comes to rest on one of n evenly spaced stops
// of its horizontal axis after each drag, of the view or of its bar: it glides
// there in a quarter of a second, to the nearest stop, or, after a quick flick,
// to the next one in the flick's direction. A step of the wheel turns one page.
#pragma once

#include "platform/core/math.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/bindings.h"
#include "platform/ui/pointer_target.h"

namespace kes {

class Entity;

class ScrollRect : public ComponentBase<ScrollRect>, public PointerTarget {
public:
    ScrollRect() = default;
    // A copy is not being dragged: the touch belongs to the original.
    ScrollRect(const ScrollRect& other);

    // The moving rect (usually a child of the viewport).
    void Content(Entity* e) { content_ = EntityRef(e); }
    Entity* Content() const { return content_.Get(); }
    // The clipping rect; defaults to the scroll view's own entity.
    void Viewport(Entity* e) { viewport_ = EntityRef(e); }
    Entity* Viewport() const;
    bool Horizontal() const { return horizontal_; }
    void Horizontal(bool v) { horizontal_ = v; }
    bool Vertical() const { return vertical_; }
    void Vertical(bool v) { vertical_ = v; }
    // Canvas units the content moves per unit of wheel.
    float ScrollSensitivity() const { return sensitivity_; }
    void ScrollSensitivity(float s);

    Vec2 NormalizedPosition() const;
    // Each component clamped to 0..1.
    void NormalizedPosition(Vec2 n);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void HorizontalNormalizedPosition(float n);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void VerticalNormalizedPosition(float n);
    // Moves the content by a canvas-unit delta (y up) along the enabled axes, within bounds.
    void ScrollBy(Vec2 delta);
    // Brings a rect of the content (canvas units, y up) into the view by the shortest move along
    // the enabled axes; a paged view glides to the page that shows it.
    void ScrollToShow(RectF rect);

    // Scroll bars kept in step (value and handle size); dragging a bar scrolls the view.
    void HorizontalScrollBar(Entity* e) { hBar_ = EntityRef(e); }
    void VerticalScrollBar(Entity* e) { vBar_ = EntityRef(e); }
    Bindings<Vec2>& OnValueChanged() { return onValueChanged_; }
    const Bindings<Vec2>& OnValueChanged() const { return onValueChanged_; }
    bool IsDragging() const { return dragging_; }

    // The number of horizontal pages to settle on; 0 or 1: the content rests wherever it is
    // left.
    void Pages(int n) { pages_ = n; }
    int Pages() const { return pages_; }
    // Gliding to a page now.
    bool IsSettling() const { return settling_; }
    // Release speeds at or above this (canvas units a second) turn the page the finger moved
    // toward, however far it went.
    static constexpr float kFlickSpeed = 600;
    // How long the glide to a page takes.
    static constexpr float kSettleSeconds = 0.25f;

    // Keeps the content's children far outside the view asleep (see above). Off by default;
    // switching it off wakes every child it put to sleep.
    void SleepFarContent(bool on);
    bool SleepFarContent() const { return sleepFar_; }

    void LateUpdate() override;

    bool WantsDrag() const override;
    void DragBegan(const PointerEvent& e) override;
    void Dragged(const PointerEvent& e) override;
    void DragEnded(const PointerEvent& e) override;
    bool WantsWheel() const override { return WantsDrag(); }
    void Wheel(float dy) override;

private:
    struct Bounds {
        RectF content, view;  // canvas units, y up
    };
    bool GetBounds(Bounds& out) const;
    // Moves the content by canvas units, without checks or notification.
    void MoveContent(Vec2 canvasDelta);
    void Notify(Vec2 before);
    void SyncBars();
    // Moves to a normalised position as NormalizedPosition does, keeping a glide going.
    void MoveTo(Vec2 n);
    // The content's speed while dragged, smoothed over the last frames (canvas units a second).
    void MeasureVelocity();
    // Starts the glide to a page: the nearest (direction 0) or the next one toward a direction
    // of the normalised position (-1, +1).
    void Settle(int direction);
    void StepSettle();
    // The horizontal bar is being dragged.
    bool BarHeld() const;
    // Puts children far outside the view to sleep and wakes those that came near it; does
    // nothing while the content, the view and the number of children are as last time.
    void KeepFarAsleep();
    void WakeAll();

    EntityRef content_;
    EntityRef viewport_;
    EntityRef hBar_;
    EntityRef vBar_;
    bool horizontal_ = true;
    bool vertical_ = true;
    float sensitivity_ = 40;
    Bindings<Vec2> onValueChanged_;
    bool dragging_ = false;
    int pages_ = 0;
    // The drag's speed: the content's left edge at the last measure, and its smoothed speed.
    float lastX_ = 0;
    float velocityX_ = 0;
    bool barWasHeld_ = false;
    // The glide to a page: from where, to where (normalised), and how far along (seconds).
    bool settling_ = false;
    float settleFrom_ = 0;
    float settleTo_ = 0;
    float settleTime_ = 0;
    // The far children asleep, and what they were last judged against.
    bool sleepFar_ = false;
    std::vector<EntityRef> asleep_;
    RectF judgedContent_, judgedView_;
    size_t judgedChildren_ = 0;
    bool judged_ = false;
};

}  // namespace kes
