// What the desktop executable needs to show a scene: a window with its loop,
// or a screenshot of a scene run without one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_window.h"

namespace kes {

class DesktopVibration;
class Scene;
class Store;

struct RunOptions {
    // The window, drawn as WindowOptions::Drawing::Auto chooses unless told otherwise.
    WindowOptions window = [] {
        WindowOptions w;
        w.drawing = WindowOptions::Drawing::Auto;
        return w;
    }();
    // A screenshot after the given frame (also --screenshot on the command line).
    std::optional<ScreenshotRequest> screenshot;
    bool quitAfterScreenshot = true;
    uint64_t maxFrames = 0;  // 0: until the window closes
    int maxFps = 0;          // 0: the display's refresh rate
    bool idle = false;       // start capped to FrameLoop::kIdleFps
    // Where the screenshot key writes; empty: the current folder. The hook hears of each such
    // screenshot (FrameLoop::SetScreenshotHook); may be empty.
    std::string screenshotFolder;
    std::function<void(const std::string& path, bool written)> onScreenshot;
    // Where the window's last size and position are kept (WindowPlacement); not owned, may be
    // null. windowSizeGiven: window's size came from the command line and beats the stored one.
    Store* store = nullptr;
    bool windowSizeGiven = false;
    // Its view shake is added to where each frame is drawn; not owned, may be null.
    DesktopVibration* vibration = nullptr;
    // Every frame this long in game time (0: real time); see FrameLoop::SetFixedFrameTime.
    double fixedFrameTime = 0;
    // Runs just before each frame; may be empty.
    std::function<void()> beforeFrame;
};

// Opens the window and runs the scene until it closes (or the device asks to quit). Returns
// the process exit code: 0, or 1 when no window could be made.
int RunWindowed(Scene& scene, const RunOptions& options = {});

// Runs frames frames of fixed 1/60 s without a window, then writes the PNG. Returns 0, or 1
// when the screenshot could not be written.
int RunScreenshot(Scene& scene, const std::string& pngPath, int frames = 60,
                  int width = kReferenceWidth, int height = kReferenceHeight);

}  // namespace kes
