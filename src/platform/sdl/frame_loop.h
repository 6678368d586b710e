// The windowed game loop: events, one scene frame with the real elapsed time,
// drawing, presenting, pacing. While the window is paused (focus lost,
// minimised) it sleeps in the event queue and the scene's time stands still;
// once the first frame is on screen, a worker paints the art it did not show;
// on resume the next frame is a normal short one, not the length of the pause. A paused
// window that is uncovered or remapped gets its last frame drawn again, game time held.
// Frames are capped (vsync, else the display's rate); a frame in which nothing
// visible changed is not drawn or presented (the renderer is told to draw only
// changes), where only slow drift (or a lone jump) plays the loop runs at kSlowFps, and it waits
// for the next frame in the event queue, so input is handled at once whatever
// the rate. SetIdle caps it at kIdleFps outright.
// Recorded play runs every frame at one fixed length instead, as the scripted runner
// does, and hooks in between frames.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/sdl/screenshot.h"

namespace kes {

class Scene;
class FrameRenderer;
class SdlWindow;

class FrameLoop {
public:
    // Longest real frame handed to the scene: a stall (a debugger, a slow disk) must not make
    // the game jump ahead.
    static constexpr double kMaxFrameTime = 0.1;
    static constexpr int kIdleFps = 20;
    // Where nothing moves faster than kSlowSpeed output pixels a second (or nothing moves), and
    // no input came, for kSettleSeconds, frames come at kSlowFps: slow drift looks the same,
    // and a still screen costs next to nothing (frames that change nothing are not drawn).
    static constexpr int kSlowFps = 20;
    static constexpr double kSlowSpeed = 60;
    static constexpr double kSettleSeconds = 0.5;
    // How long a paused loop sleeps in the event queue before looking again.
    static constexpr int kPausedWaitMs = 250;

    FrameLoop(Scene& scene, SdlWindow& window, FrameRenderer& renderer);
    // Waits for the art painter it started.
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Idle: cap to kIdleFps (a screen where nothing moves).
    void SetIdle(bool idle) { idle_ = idle; }
    bool Idle() const { return idle_; }
    // The frame rate now (idle, slow or full).
    int Rate() const { return CurrentRate(); }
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
    // Where the screenshot key writes (made when needed); empty: the current folder.
    void SetScreenshotFolder(std::string folder) { screenshotFolder_ = std::move(folder); }
    // Runs after each screenshot of the screenshot key, with its path and whether it was written
    // (so the game can say so); may be empty.
    using ScreenshotHook = std::function<void(const std::string& path, bool written)>;
    void SetScreenshotHook(ScreenshotHook hook) { screenshotHook_ = std::move(hook); }

    // One pass: events, then a frame unless paused. False once the loop should end (the window
    // was closed, the device asked to quit, the frame limit was reached).
    bool Tick();
    // Ticks until the end; returns 0.
    int Run();
    uint64_t FramesRun() const { return frames_; }
    // The next frame starts the clock afresh, as after a pause: the time since the last one
    // (a browser that gave the page no frames while it was hidden) is not game time.
    void RestartClock() { lastCounter_ = 0; }
    // Frames handed to the display, redraws of a paused window included.
    uint64_t FramesPresented() const { return presented_; }

private:
    bool ShouldQuit() const;
    void Pace(uint64_t frameStart);
    int FullRate() const;
    int CurrentRate() const;
    uint64_t SettleCounts() const;
    // Draws the scene as it stands and presents it.
    void DrawAndPresent();

    Scene& scene_;
    SdlWindow& window_;
    FrameRenderer& renderer_;
    bool idle_ = false;
    int maxFps_ = 0;
    std::optional<ScreenshotRequest> screenshot_;
    bool quitAfterScreenshot_ = false;
    uint64_t frameLimit_ = 0;
    double fixedFrameTime_ = 0;
    std::function<void()> beforeFrame_;
    uint64_t frames_ = 0;
    uint64_t presented_ = 0;
    // Paints the art the first frame did not show (PaintDeferredArt), once it is on screen.
    std::thread artPainter_;
    std::string screenshotFolder_;
    ScreenshotHook screenshotHook_;
    uint64_t lastCounter_ = 0;  // 0: the next frame starts the clock afresh
    uint64_t busyUntil_ = 0;    // performance counter: full rate until then
    int fastFrames_ = 0;        // drawn frames in a row with fast motion
    bool done_ = false;
    bool paused_ = false;
};

}  // namespace kes
