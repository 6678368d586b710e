// The web build's frame loop: the browser's animation frames drive FrameLoop (nothing blocks
// the page), at the rate the loop asks for (full, slow or idle): below the display's rate the
// page waits on a timer until the next frame is due and only then asks for an animation frame,
// and input cuts the wait short (a frame that is not due only takes the events); the canvas is
// drawn by CanvasRenderer; after each frame whose writes the store committed, the data folder is
// written to the browser's persistent storage, and once more when the page is hidden (the game
// pauses then, as on focus loss). A write that failed is tried again about once a second until one
// works; each outcome goes to options.synced.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/sdl/browser.h"

namespace kes {

class DesktopVibration;
class Scene;
class Store;

struct WebRunOptions {
    Store* store = nullptr;                 // not owned; its changes are synced
    DesktopVibration* vibration = nullptr;  // its view shake, where there is no motor
    double fixedFrameTime = 0;              // every frame this long in game time (0: real)
    uint64_t maxFrames = 0;                 // stop drawing after this many frames (0: never)
    std::function<void()> afterFirstFrame;  // runs once the first frame is on the canvas
    std::function<void(browser::SyncOutcome)> synced;  // hears each write's outcome
};

// Starts the loop and returns at once; the browser calls it from then on. The scene and
// everything in options must live as long as the page.
void RunInBrowser(Scene& scene, const WebRunOptions& options);

}  // namespace kes
