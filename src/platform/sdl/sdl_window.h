// The desktop window: portrait, resizable, the reference view letterboxed
// into it. Its event pump turns SDL events into the game's input (the mouse is
// finger 0, touch fingers are 1 and up; positions in reference units), tracks
// whether the game should pause (focus lost, minimised, sent to background) and
// whether the user asked to quit, and handles the window keys (F11 toggles
// fullscreen, F12 asks for a screenshot). The keys and gamepad buttons that work the interface
// (Escape, Return, Space, Tab, the arrows; a controller's A, B, D-pad and left stick, plugged
// in before or while the game runs) become the input's key and pad events by the names SDL
// gives them, which the scripted runner's `key` and `pad` lines use too.
//
// The window is made once, with the flags its renderer needs, and shown when the renderer
// is ready. Its size is checked against the window system's own after every change: where
// the two differ for longer than a window manager takes to act (fullscreen asked for with no
// window manager running), SDL's record, and with it the view, is set to the real size, and
// fullscreen is then done by hand (a borderless window over the display).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/sdl/letterbox.h"
#include "platform/ui/nav_keys.h"

namespace kes {

class Scene;

struct WindowOptions {
    // How frames reach the window: SDL's renderer (on the GPU where there is one), the engine's
    // CPU renderer into the window's own pixels, or Auto: the CPU one where the machine has no
    // GPU render node (its GL would be a software rasteriser too), unless KESTRILO_RENDERER
    // says "gpu" or "cpu".
    enum class Drawing { Renderer, Surface, Auto };

    std::string title = "Kestrilo";
    int width = 450;  // window size in screen coordinates
    int height = 800;
    std::optional<int> x, y;  // position on the desktop; centred without
    bool fullscreen = false;
    bool vsync = true;
    Drawing drawing = Drawing::Renderer;
};

// The widths of the window system's frame around the window's inside (0 where it has none or
// does not say).
struct FrameBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

class SdlWindow {
public:
    explicit SdlWindow(const WindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when the window or its renderer could not be made (logged); nothing else works then.
    bool Ok() const {
        return window_ && (renderer_ || drawing_ == WindowOptions::Drawing::Surface);
    }
    SDL_Window* Native() const { return window_; }
    // SDL's renderer; null when frames go into the window surface.
    SDL_Renderer* Renderer() const { return renderer_; }
    // Renderer or Surface, as chosen.
    WindowOptions::Drawing Drawing() const { return drawing_; }
    // What Auto comes to here: KESTRILO_RENDERER ("gpu", "cpu"; anything else is logged and
    // ignored), else Surface when no /dev/dri/renderD* node exists.
    static WindowOptions::Drawing ResolveAuto(const char* choice, bool gpuRenderNode);
    static bool HasGpuRenderNode();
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
    // Where the window was and how big, last seen outside fullscreen; nothing before it was
    // shown.
    std::optional<SDL_Rect> WindowedRect() const { return windowed_; }
    // The frame around it at the same moment.
    FrameBorders WindowedBorders() const { return windowedBorders_; }
    // True once after the window system asked for the window to be drawn again (uncovered,
    // remapped); a paused loop redraws then.
    bool TakeExposed();

    // Checks the window's size against the window system's while a change may be under way
    // (after a window event or a fullscreen toggle) and follows the real size once they have
    // differed for kSettleMs; cheap at other times. Called once a pass by the frame loop.
    void FollowRealSize();
    // Where the real size comes from (tests); the default asks the window system.
    using SizeSource = std::function<bool(int& width, int& height)>;
    void SetRealSizeSource(SizeSource source) { realSize_ = std::move(source); }
    static constexpr uint64_t kSettleMs = 300;
    static constexpr uint64_t kWatchMs = 1500;

    // The window flags a render driver needs on its window (SDL_WINDOW_OPENGL for the GL ones).
    static Uint32 WindowFlagsFor(const char* rendererName);

    // The interface key of a keyboard key (its scancode's SDL name; the keypad's Enter is
    // Return), or nothing.
    static std::optional<NavKey> NavKeyOf(SDL_Scancode scancode);
    // The pad button of a controller button (SDL's name for it), or nothing.
    static std::optional<PadButton> PadButtonOf(Uint8 button);
    // How far the left stick must lean (of 32767) to step the focus, and how far back toward
    // the middle before it can step again.
    static constexpr int kStickPush = 16000;
    static constexpr int kStickRest = 8000;

    // Window coordinates (SDL mouse positions) to reference units, through the letterbox of the
    // renderer's output (which differs from the window size on high-density displays).
    Vec2 WindowToReference(Vec2 windowPoint) const;

private:
    // The handlers HandleEvent hands each kind of event to.
    // Focus, minimising and closing; losing focus or the view cancels every touch.
    void HandleWindow(const SDL_WindowEvent& e, Scene& scene);
    // The interface's keys (a held arrow or Tab repeats); the Android back key: back; F11 and
    // F12: the window's own keys.
    void HandleKeyDown(const SDL_KeyboardEvent& e, Scene& scene);
    // Controllers: opened when they appear, closed when they go; buttons and the left stick.
    void HandleController(const SDL_Event& e, Scene& scene);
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
    // Keeps checking the real size for kWatchMs from now.
    void WatchSize();
    // SDL's record of the size set to what the window system shows.
    void AdoptRealSize(int width, int height);
    void EnterManualFullscreen();
    void LeaveManualFullscreen();
    // Notes the window's place unless it is fullscreen.
    void NoteWindowedRect();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    WindowOptions::Drawing drawing_ = WindowOptions::Drawing::Renderer;
    bool videoReady_ = false;
    bool vsync_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    bool background_ = false;
    bool quit_ = false;
    bool screenshot_ = false;
    bool exposed_ = false;
    SizeSource realSize_;
    uint64_t watchUntil_ = 0;     // SDL ticks
    uint64_t mismatchSince_ = 0;  // SDL ticks; 0: sizes agree
    // Fullscreen by hand: the window system ignored the request (no window manager).
    bool fullscreenIgnored_ = false;
    bool manualFullscreen_ = false;
    SDL_Rect windowedRect_{};  // where the window was before manual fullscreen
    std::optional<SDL_Rect> windowed_;
    FrameBorders windowedBorders_;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
    std::map<SDL_FingerID, std::pair<int, Vec2>> fingers_;  // SDL id -> (finger number, position)
    bool controllersReady_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    // The left stick's lean on each axis as a step: -1, 0 or +1.
    int stickX_ = 0, stickY_ = 0;
};

}  // namespace kes
