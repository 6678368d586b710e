/*
 * Turns input events into calls on the controls or the focus they concern. Deliver feeds the queue
 * to Handle, which dispatches by kind; a touch then runs through TouchBegan, TouchMoved and
 * TouchEnded, which share the followed finger, its press and drag takers, and the start and last
 * points. The takers are chosen once, when the touch begins, and checked again before each
 * callback, since a control may be disabled or gone by then. Positions arrive y down and pass
 * through ScreenToCanvas before they are measured or handed to a target.
 */
#include "platform/ui/event_system.h"

#include <optional>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/back_key_listener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/focus.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/ui_system.h"

namespace kes {

namespace {

enum class Want { Press, Drag, Wheel };

// The nearest enabled component on `from` or above it (up to its canvas) that wants `what`.
Component* FindTaker(const UiHit& hit, Want what) {
    // An empty hit also has a null canvas, which the next line would dereference.
    if (!hit) return nullptr;
    const Entity* stop = &hit.canvas->GetEntity();
    for (const Entity* e = hit.entity; e; e = e->Parent()) {
        for (const auto& c : e->Components()) {
            if (!c->Enabled()) continue;
            auto* t = dynamic_cast<PointerTarget*>(c.get());
            if (!t) continue;
            bool wants = what == Want::Press  ? t->WantsPress()
                         : what == Want::Drag ? t->WantsDrag()
                                              : t->WantsWheel();
            // Of several takers on one entity, the first in component order wins; the parent is
            // tried only when none here wants it.
            if (wants) return c.get();
        }
        if (e == stop) break;
    }
    return nullptr;
}

// Null when the component is gone, disabled or inactive, so callers skip the callback instead of
// reaching a dead control.
PointerTarget* AsTarget(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->IsActiveAndEnabled() ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

}  // namespace

void EventSystem::Created() {
    Input& input = Input::SystemOf(GetScene());
    Entity* current = input.EventSystemEntity().Get();
    // One that is about to be destroyed does not keep the role, so its replacement can take over.
    if (!current || current->IsDestroyPending())
        input.SetEventSystemEntity(EntityRef(&GetEntity()));
}

void EventSystem::Deliver() {
    Input& input = Input::SystemOf(GetScene());
    // The other event systems leave before TakeEvents, so the queue stays whole for the registered
    // one.
    if (input.EventSystemEntity().Get() != &GetEntity()) return;
    for (const InputEvent& e : input.TakeEvents()) Handle(e);
}

UiHit EventSystem::Raycast(Scene& scene, Vec2 screenPoint) {
    Vec2 p = ScreenToCanvas(screenPoint);
    for (Canvas* c : UiSystem::Of(scene).CanvasesTopFirst())
        if (Entity* e = c->Raycast(p)) return {e, c};
    return {};
}

Component* EventSystem::PressTakerAt(Scene& scene, Vec2 screenPoint) {
    return FindTaker(Raycast(scene, screenPoint), Want::Press);
}

std::vector<UiHit> EventSystem::RaycastEach(Scene& scene, std::span<const Vec2> screenPoints) {
    std::vector<Vec2> points;
    points.reserve(screenPoints.size());
    for (Vec2 p : screenPoints) points.push_back(ScreenToCanvas(p));
    std::vector<Entity*> entities(points.size(), nullptr);
    std::vector<UiHit> hits(points.size());
    for (Canvas* c : UiSystem::Of(scene).CanvasesTopFirst()) {
        c->RaycastEach(points, entities);
        // The first canvas to give a point an entity keeps it. The entity array carries over
        // between canvases, so without the !hits[i] test a lower canvas could be recorded for a
        // hit made higher up.
        for (size_t i = 0; i < hits.size(); ++i)
            if (entities[i] && !hits[i]) hits[i] = {entities[i], c};
    }
    return hits;
}

Component* EventSystem::PressTakerOf(const UiHit& hit) {
    return FindTaker(hit, Want::Press);
}

void EventSystem::Notify(const RoutedInput& routed) {
    Input::SystemOf(GetScene()).NotifyRouted(routed);
}

void EventSystem::TapKey() {
    TapArea* area = FindShownTapArea(GetScene());
    if (!area) return;
    std::optional<Vec2> at = TouchPoint(*area);
    if (!at) return;
    // While a finger is down, both calls return at once because the finger numbers differ, so the
    // key does nothing then.
    TouchBegan({TouchPhase::Began, *at, kTapKeyFinger});
    TouchEnded({TouchPhase::Ended, *at, kTapKeyFinger}, false);
}

void EventSystem::BackKey() {
    Scene& scene = GetScene();
    if (BackKeyListener* l = UiSystem::Of(scene).TopBackListener())
        l->Fire();
    else
        Input::SystemOf(scene).RunBackListeners();
}

void EventSystem::NavKeyAction(NavAction action) {
    Focus& focus = Focus::Of(GetScene());
    if (action == NavAction::Back) {
        focus.KeyUsed();
        BackKey();
        return;
    }
    // Act returns false only when a press finds no focused control to click; a press it swallows
    // just after a screen came up returns true and makes no tap.
    if (!focus.Act(action) && action == NavAction::Press) TapKey();
}

void EventSystem::Handle(const InputEvent& e) {
    Scene& scene = GetScene();
    switch (e.kind) {
        case InputEvent::Kind::Touch:
            switch (e.touch.phase) {
                case TouchPhase::Began:
                    TouchBegan(e.touch);
                    break;
                case TouchPhase::Moved:
                    TouchMoved(e.touch);
                    break;
                case TouchPhase::Ended:
                    TouchEnded(e.touch, false);
                    break;
                case TouchPhase::Cancelled:
                    TouchEnded(e.touch, true);
                    break;
            }
            break;
        case InputEvent::Kind::Tap:
            // No Notify here: the touch that TapKey makes tells the observers itself.
            TapKey();
            break;
        case InputEvent::Kind::Back:
            Notify({RoutedInput::Kind::Back});
            BackKey();
            break;
        case InputEvent::Kind::Key: {
            RoutedInput routed{RoutedInput::Kind::Key};
            routed.key = e.key;
            routed.shift = e.shift;
            Notify(routed);
            NavKeyAction(ActionOf(e.key, e.shift));
            break;
        }
        case InputEvent::Kind::Pad: {
            RoutedInput routed{RoutedInput::Kind::Pad};
            routed.pad = e.pad;
            Notify(routed);
            NavKeyAction(ActionOf(e.pad));
            break;
        }
        case InputEvent::Kind::Wheel: {
            // GetSystem, unlike Focus::Of, does not add a Focus to a scene that has none.
            if (Focus* f = scene.GetSystem<Focus>()) f->PointerUsed();
            Component* c = FindTaker(Raycast(scene, e.position), Want::Wheel);
            // Observers hear of the wheel even with no taker; the cast of a null c below then
            // gives null and nothing is called.
            Notify({RoutedInput::Kind::Wheel, e.position, 0, c});
            if (auto* t = dynamic_cast<PointerTarget*>(c)) t->Wheel(e.wheel);
            break;
        }
    }
}

void EventSystem::Reset() {
    down_ = false;
    finger_ = 0;
    press_ = nullptr;
    drag_ = nullptr;
    dragging_ = false;
}

void EventSystem::TouchBegan(const TouchEvent& t) {
    if (down_) {
        if (t.finger != finger_) return;  // another finger while one is down
        // The same finger began again: its end was lost, so end the old touch first.
        TouchEnded(t, true);
    }
    // A finger or the mouse: the focus ring goes until the next key (the Tap key's own touch
    // is a key's).
    if (t.finger != kTapKeyFinger)
        if (Focus* f = GetScene().GetSystem<Focus>()) f->PointerUsed();
    // Set even when nothing takes the touch, so other fingers stay ignored until this one ends.
    down_ = true;
    finger_ = t.finger;
    start_ = last_ = ScreenToCanvas(t.position);
    UiHit hit = Raycast(GetScene(), t.position);
    press_ = FindTaker(hit, Want::Press);
    drag_ = FindTaker(hit, Want::Drag);
    Notify({RoutedInput::Kind::TouchBegan, t.position, t.finger, press_.Get()});
    if (PointerTarget* p = AsTarget(press_)) p->PressBegan({start_, {0, 0}, start_});
}

bool EventSystem::PressInside(Vec2 screenPoint) const {
    Component* held = press_.Get();
    // Raycasts afresh, so a control that something now covers counts as left. The test of held
    // keeps two nulls from matching.
    return held && FindTaker(Raycast(GetScene(), screenPoint), Want::Press) == held;
}

void EventSystem::TouchMoved(const TouchEvent& t) {
    if (!down_ || t.finger != finger_) return;
    Vec2 p = ScreenToCanvas(t.position);
    PointerEvent ev{p, p - last_, start_};
    // A single component taking both press and drag gets PressMoved instead and never enters this
    // branch. The distance is measured from the start and must exceed 10: from (100, 100), a move
    // to (106, 108) is exactly 10 and still a press, while (107, 108) is about 10.6 and starts the
    // drag.
    if (!dragging_ && drag_.Get() && !(drag_ == press_) && Distance(p, start_) > kDragThreshold) {
        if (PointerTarget* pr = AsTarget(press_)) pr->PressCancelled();
        // Dropped for the rest of the touch, so coming back over the control and releasing there
        // does not click it.
        press_ = nullptr;
        Notify({RoutedInput::Kind::DragBegan, t.position, t.finger, drag_.Get()});
        if (PointerTarget* d = AsTarget(drag_)) {
            dragging_ = true;
            d->DragBegan(ev);
            // The whole way from the start, so the content stays under the finger.
            d->Dragged({p, p - start_, start_});
        }
    } else if (dragging_) {
        if (PointerTarget* d = AsTarget(drag_)) d->Dragged(ev);
    } else if (PointerTarget* pr = AsTarget(press_)) {
        pr->PressMoved(ev, PressInside(t.position));
    }
    // Advanced even when no target took the move, so each delta covers one move only.
    last_ = p;
}

void EventSystem::TouchEnded(const TouchEvent& t, bool cancelled) {
    if (!down_ || t.finger != finger_) return;
    Vec2 p = ScreenToCanvas(t.position);
    PointerEvent ev{p, p - last_, start_};
    // Worked out before Reset, because PressInside reads press_. A cancelled touch or a drag never
    // counts as inside.
    bool inside = !cancelled && !dragging_ && PressInside(t.position);
    // Cleared before the callbacks: a click may route another event (a scripted press).
    Ref<Component> press = press_, drag = drag_;
    bool dragging = dragging_;
    Reset();
    Notify({cancelled ? RoutedInput::Kind::TouchCancelled : RoutedInput::Kind::TouchEnded,
            t.position, t.finger, dragging ? drag.Get() : press.Get(), inside});
    if (dragging) {
        // A drag ends the same way whether the touch was released or cancelled; only a press tells
        // the two apart.
        if (PointerTarget* d = AsTarget(drag)) d->DragEnded(ev);
    } else if (PointerTarget* pr = AsTarget(press)) {
        if (cancelled)
            pr->PressCancelled();
        else
            pr->PressEnded(ev, inside);
    }
}

}  // namespace kes
