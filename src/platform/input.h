// One input path for mouse and touch. The backend turns its events into these
// (the mouse becomes a touch; positions are scaled to the letterboxed view in
// interface reference units, x right, y down) and pushes them here; the frame
// then hands them to the interface: the top-most control under a touch takes
// it, and a touch no control takes goes to the screen's tap area. Only one
// touch is followed at a time.
#pragma once

#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace kes {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // reference units, y down
    int finger = 0;
};

class Input : public SceneSystem {
public:
    // The input system of the scene, made on first use.
    static Input& Of(Scene& scene);

    // Backend side: queue events; they are delivered at the start of the next frame's Update phase.
    void PushTouch(const TouchEvent& e);
    // The back key (Escape, the Android back key).
    void PushBack();
    // Space: a tap on the game screen's tap area.
    void PushTap();
    // Wheel scrolling at a position (reference units; positive dy scrolls content up).
    void PushWheel(Vec2 position, float dy);

    // Game side: back-key listeners, called in registration order.
    void OnBack(std::function<void()> listener) { backListeners_.push_back(std::move(listener)); }

    // Delivers queued events (called by the scene's frame through the interface root).
    void Deliver();

    // Engine-side state for the interface hit testing.
    const std::vector<TouchEvent>& PendingTouches() const { return touches_; }

private:
    std::vector<TouchEvent> touches_;
    std::vector<std::function<void()>> backListeners_;
    int backPresses_ = 0;
    int taps_ = 0;
    std::vector<std::pair<Vec2, float>> wheels_;
    int followedFinger_ = -1;
};

}  // namespace kes
