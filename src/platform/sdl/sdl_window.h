// The desktop window: portrait, resizable, the reference view letterboxed
// into it. Its event pump turns SDL events into the game's input (the mouse is
// finger 0, touch fingers are 1 and up; positions in reference units), tracks
// whether the game should pause (focus lost, minimised, sent to background) and
// whether the user asked to quit, and handles the window keys (F11 toggles
// fullscreen, F12 asks for a screenshot).
#pragma once

#include <map>
#include <string>

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/sdl/letterbox.h"

namespace kes {

class Scene;

struct WindowOptions {
    std::string title = "Kestrilo";
    int width = 450;  // window size in screen coordinates
    int height = 800;
    bool fullscreen = false;
    bool vsync = true;
};

class SdlWindow {
public:
    explicit SdlWindow(const WindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when the window or its renderer could not be made (logged); nothing else works then.
    bool Ok() const { return renderer_ != nullptr; }
    SDL_Window* Native() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // True when the renderer syncs presents to the display.
    bool VsyncActive() const { return vsync_; }
    // The display's refresh rate, or 60 when unknown.
    int RefreshRate() const;

    // Handles every queued event.
    void PumpEvents(Scene& scene);
    // Waits up to timeoutMs for an event (sleeping, not spinning), then handles all queued.
    void WaitEvents(Scene& scene, int timeoutMs);
    // Handles one event; input goes to Input::Of(scene).
    void HandleEvent(const SDL_Event& event, Scene& scene);

    // The game should not advance: the window lost focus, was minimised or went to background.
    bool Paused() const { return !focused_ || minimized_ || background_; }
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // True once after F12 was pressed.
    bool TakeScreenshotRequest();
    void ToggleFullscreen();
    void Present();

    // Window coordinates (SDL mouse positions) to reference units, through the letterbox of the
    // renderer's output (which differs from the window size on high-density displays).
    Vec2 WindowToReference(Vec2 windowPoint) const;

private:
    // The handlers HandleEvent hands each kind of event to.
    // Focus, minimising and closing; losing focus or the view cancels every touch.
    void HandleWindow(const SDL_WindowEvent& e, Scene& scene);
    // Escape and the back key: back; Space: a tap; F11 and F12: the window's own keys.
    void HandleKeyDown(const SDL_KeyboardEvent& e, Scene& scene);
    // The left button is finger 0: a press begins a touch, a release ends it.
    void HandleMouseButton(const SDL_MouseButtonEvent& e, Scene& scene);
    // Moves finger 0 while the left button is down.
    void HandleMouseMotion(const SDL_MouseMotionEvent& e, Scene& scene);
    // A wheel turn scrolls what is under the pointer.
    void HandleMouseWheel(const SDL_MouseWheelEvent& e, Scene& scene);
    // Touch fingers 1 and up; a finger whose touch was cancelled is ignored until it lifts.
    void HandleFinger(const SDL_TouchFingerEvent& e, Scene& scene);
    int FingerNumber(SDL_FingerID id, bool allocate);
    void CancelTouches(Scene& scene);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoReady_ = false;
    bool vsync_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    bool background_ = false;
    bool quit_ = false;
    bool screenshot_ = false;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
    std::map<SDL_FingerID, std::pair<int, Vec2>> fingers_;  // SDL id -> (finger number, position)
};

}  // namespace kes
