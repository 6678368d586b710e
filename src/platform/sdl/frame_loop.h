// The windowed game loop: events, one scene frame with the real elapsed time,
// drawing, presenting, pacing. While the window is paused (focus lost,
// minimised) it sleeps in the event queue and the scene's time stands still;
// on resume the next frame is a normal short one, not the length of the pause.
// Frames are capped (vsync, else the display's rate) and an idle screen can
// drop to kIdleFps so a menu does not keep a core busy. Recorded play runs
// every frame at one fixed length instead, as the scripted runner does, and
// hooks in between frames.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/sdl/screenshot.h"

namespace kes {

class Scene;
class SdlRenderer;
class SdlWindow;

class FrameLoop {
public:
    // Longest real frame handed to the scene: a stall (a debugger, a slow disk) must not make
    // the game jump ahead.
    static constexpr double kMaxFrameTime = 0.1;
    static constexpr int kIdleFps = 20;
    // How long a paused loop sleeps in the event queue before looking again.
    static constexpr int kPausedWaitMs = 250;

    FrameLoop(Scene& scene, SdlWindow& window, SdlRenderer& renderer);

    // Idle: cap to kIdleFps (a screen where nothing moves).
    void SetIdle(bool idle) { idle_ = idle; }
    bool Idle() const { return idle_; }
    // Frame rate cap when not idle; 0 (default) follows the display's refresh rate.
    void SetMaxFps(int fps) { maxFps_ = fps > 0 ? fps : 0; }
    // Writes a screenshot after the requested frame; quitAfter ends the loop then.
    void SetScreenshot(std::optional<ScreenshotRequest> request, bool quitAfter = false);
    // Ends the loop after this many frames (0: never).
    void SetFrameLimit(uint64_t frames) { frameLimit_ = frames; }
    // Every frame this long in game time, whatever the real time (0, the default: real time).
    void SetFixedFrameTime(double seconds) { fixedFrameTime_ = seconds > 0 ? seconds : 0; }
    // Runs just before each scene frame, after that frame's events were taken.
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    // One pass: events, then a frame unless paused. False once the loop should end (the window
    // was closed, the device asked to quit, the frame limit was reached).
    bool Tick();
    // Ticks until the end; returns 0.
    int Run();
    uint64_t FramesRun() const { return frames_; }

private:
    bool ShouldQuit() const;
    void Pace(uint64_t frameStart);

    Scene& scene_;
    SdlWindow& window_;
    SdlRenderer& renderer_;
    bool idle_ = false;
    int maxFps_ = 0;
    std::optional<ScreenshotRequest> screenshot_;
    bool quitAfterScreenshot_ = false;
    uint64_t frameLimit_ = 0;
    double fixedFrameTime_ = 0;
    std::function<void()> beforeFrame_;
    uint64_t frames_ = 0;
    uint64_t lastCounter_ = 0;  // 0: the next frame starts the clock afresh
    bool done_ = false;
    bool paused_ = false;
};

}  // namespace kes
