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
//
// Observers (OnRouted) hear what the EventSystem made of each event as it
// routes it: the play recorder writes a script from them, the scripted runner
// checks that its presses landed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene.h"
#include "platform/ui/nav_keys.h"

namespace kes {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // reference units, y down
    int finger = 0;

    bool operator==(const TouchEvent& other) const = default;
};

// One queued event of any kind, in push order.
struct InputEvent {
    enum class Kind : uint8_t { Touch, Back, Tap, Wheel, Key, Pad };
    Kind kind = Kind::Touch;
    TouchEvent touch;              // Touch
    Vec2 position;                 // Wheel: reference units, y down
    float wheel = 0;               // Wheel: positive scrolls content up
    NavKey key = NavKey::Return;   // Key
    bool shift = false;            // Key: with Shift held
    PadButton pad = PadButton::A;  // Pad

    bool operator==(const InputEvent& other) const = default;
};

class Component;

// What the EventSystem did with one event, told to observers the moment it happens.
struct RoutedInput {
    enum class Kind : uint8_t {
        TouchBegan,      // a followed touch began; `press` is what holds it (may be none)
        TouchEnded,      // it ended; `clicked`: released over what held it
        TouchCancelled,  // it was cancelled (focus lost, its finger began again)
        DragBegan,       // it moved far enough to drag `press` (the drag taker)
        Back,            // the back key
        Wheel,           // the wheel, over `press` (the wheel taker, may be none)
        Key,             // a key of the interface (`key`, `shift`), before it acts
        Pad,             // a gamepad button (`pad`), before it acts
    };
    Kind kind = Kind::TouchBegan;
    Vec2 position;  // touches and wheel: reference units, y down
    int finger = 0;
    // The component concerned; valid only during the notification.
    Component* press = nullptr;
    bool clicked = false;
    NavKey key = NavKey::Return;
    bool shift = false;
    PadButton pad = PadButton::A;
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
    // A key that works the interface without a pointer (nav_keys.h); Escape is the back key.
    void PushKey(NavKey key, bool shift = false);
    // A gamepad button (the left stick comes as the D-pad); B is the back key.
    void PushPad(PadButton button);

    // Game side: runs on the back key when no BackKeyListener is active; returns an id for
    // RemoveBackListener. Listeners run in registration order.
    int OnBack(std::function<void()> listener);
    void RemoveBackListener(int id);
    // Runs the OnBack listeners (the EventSystem calls it for an unclaimed back key).
    void RunBackListeners();

    // Observers of routed input; returns an id for RemoveRoutedListener. They run in
    // registration order.
    int OnRouted(std::function<void(const RoutedInput&)> listener);
    void RemoveRoutedListener(int id);
    // Engine side: the EventSystem tells the observers what it just did.
    void NotifyRouted(const RoutedInput& routed) const;

    // Engine side: hands over the queued events in push order and empties the queue.
    std::vector<InputEvent> TakeEvents();
    size_t PendingCount() const { return queue_.size(); }
    // The EventSystem that takes the events (the first one made in the scene that still lives).
    EntityRef EventSystemEntity() const { return eventSystem_; }
    void SetEventSystemEntity(const EntityRef& e) { eventSystem_ = e; }

private:
    void Enqueue(InputEvent e);
    void EnsureEventSystem();

    Scene& scene_;
    std::vector<InputEvent> queue_;
    std::vector<std::pair<int, std::function<void()>>> backListeners_;
    std::vector<std::pair<int, std::function<void(const RoutedInput&)>>> routedListeners_;
    int nextListenerId_ = 1;
    EntityRef eventSystem_;
    bool floodWarned_ = false;
};

}  // namespace kes
