// What a control does with a touch. The EventSystem finds, for a touch that
// lands on a widget, the nearest component on that widget or above it that
// wants the press, and the nearest that wants drags; when they differ (a
// button inside a scroll view) a move beyond the drag threshold cancels the
// press and the drag takes over. Positions are canvas units (y up).
#pragma once

#include "platform/core/math.h"

namespace kes {

struct PointerEvent {
    Vec2 position;  // canvas units, y up
    Vec2 delta;     // since the previous event of this touch
    Vec2 start;     // where the touch began
};

class PointerTarget {
public:
    virtual ~PointerTarget() = default;

    // Presses: a touch began on it; moves while held (inside: still over it); release or cancel.
    virtual bool WantsPress() const { return false; }
    virtual void PressBegan(const PointerEvent& /*e*/) {}
    virtual void PressMoved(const PointerEvent& /*e*/, bool /*inside*/) {}
    virtual void PressEnded(const PointerEvent& /*e*/, bool /*inside*/) {}
    virtual void PressCancelled() {}

    // Drags: begin once the touch moved past the threshold, then every move, then the end.
    virtual bool WantsDrag() const { return false; }
    virtual void DragBegan(const PointerEvent& /*e*/) {}
    virtual void Dragged(const PointerEvent& /*e*/) {}
    virtual void DragEnded(const PointerEvent& /*e*/) {}

    // The mouse wheel over it (positive scrolls content up).
    virtual bool WantsWheel() const { return false; }
    virtual void Wheel(float /*dy*/) {}
};

}  // namespace kes
