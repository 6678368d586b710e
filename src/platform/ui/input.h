// One input path for mouse and touch. The backend turns its events into these
// (the mouse becomes a touch; positions are scaled to the letterboxed view in
// interface reference units, x right, y down) and pushes them here; the
// interface's EventSystem (platform/ui/event_system.h) takes them at its
// Update and routes them: the top-most control under a touch takes it, and a
// touch no control takes goes to the screen's tap area. Only one touch is
// followed at a time.
//
// Delivery point: the scene's BeforeUpdate phase, so every Update() hook of a
// frame sees the same input whatever order components were added in.
// Input::Of makes the EventSystem entity whenever the scene has none (also
// after the game destroyed it with a screen).
//
// Back key: the newest enabled, active BackKeyListener component takes it
// (a popup opened later closes first); with none, the OnBack listeners here run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene.h"

namespace kes {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // reference units, y down
    int finger = 0;
};

// One queued event of any kind, in push order.
struct InputEvent {
    enum class Kind : uint8_t { Touch, Back, Tap, Wheel };
    Kind kind = Kind::Touch;
    TouchEvent touch;  // Touch
    Vec2 position;     // Wheel: reference units, y down
    float wheel = 0;   // Wheel: positive scrolls content up
};

class Input : public SceneSystem {
public:
    // A frame that sees more events than this is flooded; the oldest are dropped.
    static constexpr size_t kMaxQueued = 512;

    explicit Input(Scene& scene) : scene_(scene) {}
    // Delivers this frame's queued events through the scene's EventSystem.
    void BeforeUpdate() override;

    // The input system of the scene, made on first use; also makes the scene's EventSystem
    // entity when it has none.
    static Input& Of(Scene& scene);
    // The input system alone, made on first use, without making an EventSystem (the
    // EventSystem's own registration uses it).
    static Input& SystemOf(Scene& scene);

    // Backend side: queue events; they are delivered at the next EventSystem Update.
    void PushTouch(const TouchEvent& e);
    // The back key (Escape, the Android back key).
    void PushBack();
    // Space: a tap on the game screen's tap area.
    void PushTap();
    // Wheel scrolling at a position (reference units; positive dy scrolls content up).
    void PushWheel(Vec2 position, float dy);

    // Game side: runs on the back key when no BackKeyListener is active; returns an id for
    // RemoveBackListener. Listeners run in registration order.
    int OnBack(std::function<void()> listener);
    void RemoveBackListener(int id);
    // Runs the OnBack listeners (the EventSystem calls it for an unclaimed back key).
    void RunBackListeners();

    // Engine side: hands over the queued events in push order and empties the queue.
    std::vector<InputEvent> TakeEvents();
    size_t PendingCount() const { return queue_.size(); }
    // The EventSystem that takes the events (the first one made in the scene that still lives).
    EntityRef EventSystemEntity() const { return eventSystem_; }
    void SetEventSystemEntity(EntityRef e) { eventSystem_ = e; }

private:
    void Enqueue(InputEvent e);
    void EnsureEventSystem();

    Scene& scene_;
    std::vector<InputEvent> queue_;
    std::vector<std::pair<int, std::function<void()>>> backListeners_;
    int nextListenerId_ = 1;
    EntityRef eventSystem_;
    bool floodWarned_ = false;
};

}  // namespace kes
