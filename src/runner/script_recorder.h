// Recorded play: writes the input a game receives as a script that the scripted runner
// (runner.h) replays frame for frame, so whatever a player saw can be played again headless.
//
// The script opens with a comment naming the seed, the start clock and the command that replays
// it, then the starting store as `set` lines. After that, in frame order: `wait` for the frames
// between inputs, `tap X Y` (reference units) for each touch that acted, `back`, `key NAME`
// and `pad BUTTON` for the interface's keys and buttons, and `clock +S`
// whenever the recorded clock moves. Lines are flushed as they are written, so a game that
// crashes still leaves its script up to the last input or clock second.
//
// Why the replay lands on the same frames: the window and the runner both hand input to the
// game in the frame's input phase (Input::BeforeUpdate), so an input delivered in frame F is
// written after F - 1 frames of waits, and `wait` rounds its seconds up to whole frames, which
// a wait of n/60 s written to the microsecond turns back into exactly n. A touch is written
// where and when it acted: a tap area's (and anything else's that acts on the press) on its
// press; a button's or a toggle's on the release that clicked it, at the release point, where
// a press and release in that one frame click the same control. A press let go off its control
// did nothing and is written as a comment. Drags and wheel turns have no script form: they are
// written as comments, and the replay may differ from there on.
//
// The game's clock while recording is a ManualClock the recorder moves between frames to follow
// the real one (forward only), so time-based play (daily rewards, production over time) works
// as usual and each move is in the script.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/math.h"

namespace kes {

class Scene;
class Store;
struct RoutedInput;

class ScriptRecorder {
public:
    // Writes the header and the starting store (read now: call before the scene is built from
    // it). `clock` is the game's clock; its time now is the start clock.
    ScriptRecorder(std::ostream& out, uint64_t seed, ManualClock& clock, const Store& store);
    // Stops following the scene (without writing the end: see Finish).
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Follows the scene's routed input from its next frame on. Call once, after the scene is
    // built (so its systems come in the same order as in a scripted run).
    void Attach(Scene& scene);
    // Between frames, just before the next one: moves the game's clock forward to realNow, if
    // that is later, and writes the move.
    void BeforeFrame(DateTime realNow);
    // Writes the wait up to the last frame run and stops following the scene. Call while the
    // scene still exists.
    void Finish();

    // `n` frames as the seconds of a `wait` line: n/60 to the microsecond, rounded down, which
    // the runner's rounding up brings back to n frames.
    static std::string WaitSeconds(uint64_t frames);
    // A coordinate as `tap X Y` writes it: the shortest decimal that reads back to the same float.
    static std::string Coordinate(float value);
    // "X Y" of two such coordinates.
    static std::string PointText(Vec2 at);

private:
    void Heard(const RoutedInput& routed);
    // Writes the wait that brings the script to `frames` frames run.
    void WaitUntil(uint64_t frames);
    void Line(const std::string& text);
    // A line for input delivered in the frame running now, after the wait up to that frame.
    void Delivered(const std::string& text);
    void Tap(Vec2 at);
    // Frames the scene has run, and those before the one running (where its input was queued).
    uint64_t FramesRun() const;
    uint64_t FramesBeforeThis() const;

    std::ostream& out_;
    ManualClock& clock_;
    Scene* scene_ = nullptr;
    int listener_ = 0;
    uint64_t written_ = 0;       // frames the waits written so far run
    bool pendingClick_ = false;  // the followed touch holds a control that acts on release
    bool keyTouch_ = false;      // a key or button was just heard: its tap is not a touch
};

}  // namespace kes
