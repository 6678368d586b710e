#include "platform/ui/input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/ui/event_system.h"

namespace kes {

namespace {

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Input& Input::SystemOf(Scene& scene) {
    Input* input = scene.GetSystem<Input>();
    if (!input) input = &scene.AddSystem<Input>(scene);
    return *input;
}

Input& Input::Of(Scene& scene) {
    Input& input = SystemOf(scene);
    input.EnsureEventSystem();
    return input;
}

void Input::EnsureEventSystem() {
    Entity* e = eventSystem_.Get();
    if (e && !e->IsDestroyPending()) return;
    // An EventSystem added by hand registers itself in its Created(), so only a scene that has
    // none (or is about to lose it) gets a new one.
    eventSystem_ = nullptr;
    Entity& made = scene_.CreateEntity("EventSystem");
    made.AddComponent<EventSystem>();  // registers itself in Created()
    if (!eventSystem_) eventSystem_ = EntityRef(&made);
}

void Input::Enqueue(InputEvent e) {
    if (queue_.size() >= kMaxQueued) {
        // Nobody takes the events (no EventSystem ticking, a paused scene): keep the newest.
        if (!floodWarned_) {
            LogWarning("input: more than ", kMaxQueued, " events queued; dropping the oldest");
            floodWarned_ = true;
        }
        queue_.erase(queue_.begin());
    }
    queue_.push_back(e);
}

void Input::PushTouch(const TouchEvent& e) {
    if (!Finite(e.position)) {
        LogWarning("input: a touch with a non-finite position was dropped");
        return;
    }
    InputEvent ev;
    ev.kind = InputEvent::Kind::Touch;
    ev.touch = e;
    Enqueue(ev);
}

void Input::PushBack() {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Back;
    Enqueue(ev);
}

void Input::PushTap() {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Tap;
    Enqueue(ev);
}

void Input::PushWheel(Vec2 position, float dy) {
    if (!Finite(position) || !std::isfinite(dy)) {
        LogWarning("input: a wheel event with non-finite values was dropped");
        return;
    }
    InputEvent ev;
    ev.kind = InputEvent::Kind::Wheel;
    ev.position = position;
    ev.wheel = dy;
    Enqueue(ev);
}

void Input::PushKey(NavKey key, bool shift) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Key;
    ev.key = key;
    ev.shift = shift;
    Enqueue(ev);
}

void Input::PushPad(PadButton button) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Pad;
    ev.pad = button;
    Enqueue(ev);
}

int Input::OnBack(std::function<void()> listener) {
    KES_ASSERT(static_cast<bool>(listener), "OnBack: the listener is empty");
    int id = nextListenerId_++;
    backListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Input::RemoveBackListener(int id) {
    std::erase_if(backListeners_, [id](const auto& l) { return l.first == id; });
}

void Input::RunBackListeners() {
    // A copy: a listener may add or remove listeners while they run.
    auto listeners = backListeners_;
    for (auto& [id, fn] : listeners) fn();
}

int Input::OnRouted(std::function<void(const RoutedInput&)> listener) {
    KES_ASSERT(static_cast<bool>(listener), "OnRouted: the listener is empty");
    int id = nextListenerId_++;
    routedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Input::RemoveRoutedListener(int id) {
    std::erase_if(routedListeners_, [id](const auto& l) { return l.first == id; });
}

void Input::NotifyRouted(const RoutedInput& routed) const {
    // A copy: an observer may remove itself or add another while they run.
    auto listeners = routedListeners_;
    for (const auto& [id, fn] : listeners) fn(routed);
}

std::vector<InputEvent> Input::TakeEvents() {
    std::vector<InputEvent> out;
    out.swap(queue_);
    floodWarned_ = false;
    return out;
}

}  // namespace kes

namespace kes {

void Input::BeforeUpdate() {
    Entity* e = EventSystemEntity().Get();
    if (!e || !e->ActiveInHierarchy()) return;
    if (auto* es = e->GetComponent<EventSystem>(); es && es->Enabled()) es->Deliver();
}

}  // namespace kes
