// Routes the queued input to the interface, once per frame in its Update
// (see platform/input.h for where that sits in the frame). A touch that
// begins goes to the top-most touch target under it across all shown
// canvases; the nearest component on that target or above it that wants the
// press takes it (a button, a toggle, a slider, a tap area), and the nearest
// that wants drags takes drags (a scroll view). A target with no taker just
// swallows the touch: a panel's background keeps touches off what is behind.
// When the press and drag takers differ, a move past kDragThreshold cancels
// the press and starts the drag. One touch is followed at a time; other
// fingers are ignored until it ends.
//
// Keys and gamepad buttons (nav_keys.h) work the focus (focus.h): they move it or press the
// focused control; a press with nothing focused is the Tap key, Escape and B the back key. A
// touch or the wheel hides the focus ring.
//
// The Tap key is a touch at the centre of the top-most shown TapArea, as a
// finger there would be: whatever covers that point takes it. The back key
// goes to the newest BackKeyListener, else to Input's OnBack listeners; the
// wheel goes to the nearest wheel taker under its position. Each routed event
// is told to Input's observers (RoutedInput).
#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/ui/input.h"

namespace kes {

class Canvas;
class Entity;
class Scene;

// What a touch landed on.
struct UiHit {
    Entity* entity = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return entity != nullptr; }
};

class EventSystem : public ComponentBase<EventSystem> {
public:
    // Reference units a touch must travel before it counts as a drag.
    static constexpr float kDragThreshold = 10;
    // The finger number of the Tap key's touch (backends number theirs from 0 up).
    static constexpr int kTapKeyFinger = -1;

    // The first EventSystem of a scene is the one that delivers.
    void Created() override;
    // Delivers the queued events (the input system calls it before the Update hooks).
    void Deliver();
    // A fallback for events queued by Created/Start code after the delivery point.
    void Update() override { Deliver(); }

    // Routes one event now (Update does this for the queued ones).
    void Handle(const InputEvent& e);
    // Whether a touch is being followed.
    bool TouchDown() const { return down_; }

    // The top-most touch target under a screen point (reference units, y down) across the
    // scene's shown canvases.
    static UiHit Raycast(Scene& scene, Vec2 screenPoint);
    // The component that would take the press of a touch beginning at a screen point, or
    // nullptr (nothing there, or a target that only swallows touches).
    static Component* PressTakerAt(Scene& scene, Vec2 screenPoint);
    // Raycast for many points, one walk of each canvas for them all.
    static std::vector<UiHit> RaycastEach(Scene& scene, std::span<const Vec2> screenPoints);
    // The component that would take the press of a touch beginning on a hit (PressTakerAt
    // is PressTakerOf(Raycast)).
    static Component* PressTakerOf(const UiHit& hit);

private:
    void TouchBegan(const TouchEvent& t);
    void TouchMoved(const TouchEvent& t);
    void TouchEnded(const TouchEvent& t, bool cancelled);
    // The Tap key: a whole touch at the shown tap area's centre.
    void TapKey();
    // The back key: the newest BackKeyListener, else Input's OnBack listeners.
    void BackKey();
    // A key's or a button's action: the back key, or the focus's move or press (a press with
    // nothing focused is the Tap key).
    void NavKeyAction(NavAction action);
    void Notify(const RoutedInput& routed);
    void Reset();
    // Whether the press taker at a screen point is the one holding the touch.
    bool PressInside(Vec2 screenPoint) const;

    bool down_ = false;
    int finger_ = 0;
    Ref<Component> press_;
    Ref<Component> drag_;
    bool dragging_ = false;
    Vec2 start_;  // canvas units
    Vec2 last_;
};

}  // namespace kes
