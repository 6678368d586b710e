/*
 * Owns the SDL window, its renderer and the open game controllers, and turns SDL's events into
 * input for a scene. PumpEvents and WaitEvents send each event through HandleEvent to a handler
 * that either pushes input, with positions in reference units, or sets a flag that is read later.
 * In surface mode there is no SDL renderer, so the code that presents or maps points checks for
 * one. Events that may change the size open a period in which repeated calls of FollowRealSize
 * compare the window system's size with SDL's and correct SDL's record, if need be by covering the
 * display by hand.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/native_window_size.h"
#include "platform/ui/input.h"

namespace kes {

namespace {

// The first render driver SDL would take for an accelerated renderer (or the one the
// SDL_RENDER_DRIVER hint names); -1 when there is none.
int ChosenRenderDriver(SDL_RendererInfo& info) {
    // A driver named by the hint is taken whether accelerated or not. A hint that matches none
    // gives -1 and does not fall back to the first accelerated driver.
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        if (hint && *hint) {
            if (SDL_strcasecmp(hint, info.name) == 0) return i;
        } else if ((info.flags & SDL_RENDERER_ACCELERATED) != 0) {
            return i;
        }
    }
    // Here info may still describe the last driver looked at, so it means nothing to the caller.
    return -1;
}

// True when at least a corner's worth of the rectangle lies on a display, so the window can be
// seen and grabbed.
bool OnSomeDisplay(const SDL_Rect& r) {
    // Only the top-left corner is tested, up to 48 by 48, and the smallest overlap is enough. On a
    // display starting at x 0, a wide window at x -40 reaches 8 and passes, while one at -60 ends
    // at -12 and fails.
    constexpr int kGrab = 48;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect d{};
        if (SDL_GetDisplayBounds(i, &d) != 0) continue;
        SDL_Rect grab{r.x, r.y, std::min(r.w, kGrab), std::min(r.h, kGrab)};
        SDL_Rect both{};
        if (SDL_IntersectRect(&grab, &d, &both) == SDL_TRUE) return true;
    }
    return false;
}

}  // namespace

bool SdlWindow::HasGpuRenderNode() {
    // With an error code given, a missing /dev/dri yields an empty listing instead of an
    // exception, and the answer is false.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

WindowOptions::Drawing SdlWindow::ResolveAuto(const char* choice, bool gpuRenderNode) {
    // Null and empty both mean no choice. Any other text than the exact words gpu and cpu is
    // reported, then treated as no choice.
    std::string c = choice ? choice : "";
    if (c == "gpu") return WindowOptions::Drawing::Renderer;
    if (c == "cpu") return WindowOptions::Drawing::Surface;
    if (!c.empty()) LogWarning("KESTRILO_RENDERER '", c, "' is neither gpu nor cpu; choosing");
    return gpuRenderNode ? WindowOptions::Drawing::Renderer : WindowOptions::Drawing::Surface;
}

Uint32 SdlWindow::WindowFlagsFor(const char* rendererName) {
    std::string name = rendererName ? rendererName : "";
    // A prefix test, so that "opengles2" and its like get the same flag as "opengl".
    if (name.rfind("opengl", 0) == 0) return SDL_WINDOW_OPENGL;
    if (name == "metal") return SDL_WINDOW_METAL;
    if (name == "vulkan") return SDL_WINDOW_VULKAN;
    return 0;
}

// A step that fails returns early and leaves the later members unset. The object still counts as
// constructed, so its destructor releases whatever had been made, and the other methods check for
// a missing window or renderer.
SdlWindow::SdlWindow(const WindowOptions& options) {
    // Touches arrive as finger events; the mouse copies SDL would make of them would be a
    // second touch of their own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction as well: a mouse click copied as a finger would arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("SDL video could not start: ", SDL_GetError());
        return;
    }
    // Records what was started, so that the destructor shuts down only that.
    videoReady_ = true;
    // Controllers are a bonus: without their part of SDL the keyboard still works.
    controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersReady_) LogDebug("no game controller support: ", SDL_GetError());
    // The window is made once, hidden, with the flags its renderer needs: a GL renderer given
    // a window without them would destroy and remake it, which shows as a flicker.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = options.width > 0 ? options.width : 450, h = options.height > 0 ? options.height : 800;
    int x = options.x.value_or(SDL_WINDOWPOS_CENTERED);
    int y = options.y.value_or(SDL_WINDOWPOS_CENTERED);
    // Checked only when both coordinates are given, since a centred one has no position yet to
    // test.
    if (options.x && options.y && !OnSomeDisplay({x, y, w, h})) {
        LogWarning("window position ", x, ",", y, " is on no screen; centring it");
        x = y = SDL_WINDOWPOS_CENTERED;
    }
    drawing_ = options.drawing;
    if (drawing_ == WindowOptions::Drawing::Auto)
        drawing_ = ResolveAuto(std::getenv("KESTRILO_RENDERER"), HasGpuRenderNode());
    const bool surface = drawing_ == WindowOptions::Drawing::Surface;
    SDL_RendererInfo info{};
    // In surface mode no render driver is even asked for, so the window gets no GL, Metal or
    // Vulkan flag.
    int driver = surface ? -1 : ChosenRenderDriver(info);
    Uint32 rendererFlags = driver >= 0 ? WindowFlagsFor(info.name) : 0;
    // Tried only for a driver that needs a window of its own kind. Failure is not final, as a
    // plain window is tried next.
    if (rendererFlags != 0)
        window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags | rendererFlags);
    if (!window_) {
        // No GL (or the like) here: the software renderer draws into any window.
        driver = -1;
        window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    }
    if (!window_) {
        LogError("window could not be made: ", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, kReferenceWidth / 8, kReferenceHeight / 8);
    // The lambda keeps this object's address, so the object must stay where it was made.
    realSize_ = [this](int& rw, int& rh) { return NativeWindowSize(window_, rw, rh); };
    if (surface) {
        // SDL would otherwise back the window surface with a GL renderer of its own, loading
        // the very stack this mode is there to avoid.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // This path leaves renderer_ null, and Present then updates the window surface instead.
        LogInfo("drawing with the CPU renderer into the window");
        SDL_ShowWindow(window_);
        NoteWindowedRect();
        return;
    }
    Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (driver >= 0) {
        // A failure here is only a warning, because the software renderer below is the next
        // choice.
        renderer_ = SDL_CreateRenderer(window_, driver, SDL_RENDERER_ACCELERATED | vsync);
        if (!renderer_) LogWarning("no accelerated renderer (", SDL_GetError(), ")");
    }
    if (!renderer_) {
        LogInfo("using the software renderer");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        LogError("renderer could not be made: ", SDL_GetError());
        return;
    }
    // Asks what was really granted: vsync is a request that a driver may not honour, and the
    // software renderer is made without it.
    SDL_RendererInfo made{};
    if (SDL_GetRendererInfo(renderer_, &made) == 0) {
        vsync_ = (made.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        LogInfo("renderer ", made.name, vsync_ ? " with vsync" : " without vsync");
    }
    SDL_ShowWindow(window_);
    NoteWindowedRect();
}

// Remembers the window's place and borders as last seen in windowed state. Both kinds of
// fullscreen are skipped, or the display's own rectangle would replace the one worth keeping.
void SdlWindow::NoteWindowedRect() {
    if (!window_ || manualFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN))
        return;
    SDL_Rect r{};
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.w, &r.h);
    windowed_ = r;
    FrameBorders b;
    // SDL gives the borders in the order top, left, bottom, right. Where it cannot tell them, they
    // count as zero.
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) b = {};
    windowedBorders_ = b;
}

// The renderer goes before the window it draws into, and the controllers are closed before their
// subsystem is shut down.
SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // Some displays report a rate of 0 for unknown; that and every failure end in 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void SdlWindow::PumpEvents(Scene& scene) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, scene);
}

void SdlWindow::WaitEvents(Scene& scene, int timeoutMs) {
#ifdef __EMSCRIPTEN__
    // A page must never block: the browser's next animation frame is the wait.
    (void)timeoutMs;
    PumpEvents(scene);
    return;
#endif
    SDL_Event e;
    // The wait takes its event off the queue, so it is handled here and the rest are pumped after
    // it. A timeout of zero or less becomes 1 ms, which keeps the wait bounded.
    if (SDL_WaitEventTimeout(&e, timeoutMs > 0 ? timeoutMs : 1)) HandleEvent(e, scene);
    PumpEvents(scene);
}

bool SdlWindow::TakeScreenshotRequest() {
    // Reading clears the request, so presses of the key before this call yield one screenshot
    // between them.
    bool r = screenshot_;
    screenshot_ = false;
    return r;
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    // SDL can report success for a change that never happens, so the real size is watched after
    // each toggle.
    WatchSize();
    if (manualFullscreen_) {
        LeaveManualFullscreen();
        return;
    }
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // Once fullscreen has been seen to have no effect, SDL is not asked again and the display is
    // covered by hand.
    if (!full && fullscreenIgnored_) {
        EnterManualFullscreen();
        return;
    }
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        LogWarning("fullscreen toggle failed: ", SDL_GetError());
}

void SdlWindow::EnterManualFullscreen() {
    SDL_Rect bounds{};
    int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    // Asked before anything is changed, so a failure leaves the window and its saved rectangle
    // alone.
    if (SDL_GetDisplayBounds(display, &bounds) != 0) {
        LogWarning("fullscreen: display size unknown (", SDL_GetError(), ")");
        return;
    }
    SDL_GetWindowPosition(window_, &windowedRect_.x, &windowedRect_.y);
    SDL_GetWindowSize(window_, &windowedRect_.w, &windowedRect_.h);
    // Set before the window is moved and resized, so the events this causes do not make
    // NoteWindowedRect record the covering size.
    manualFullscreen_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    WatchSize();
}

void SdlWindow::LeaveManualFullscreen() {
    // fullscreenIgnored_ stays set, so the next toggle covers the display by hand again at once.
    manualFullscreen_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowedRect_.w, windowedRect_.h);
    SDL_SetWindowPosition(window_, windowedRect_.x, windowedRect_.y);
    WatchSize();
}

void SdlWindow::WatchSize() {
    // Each call moves the deadline on, so a stream of resize events keeps the watch open until
    // kWatchMs after the last one.
    watchUntil_ = SDL_GetTicks64() + kWatchMs;
}

// Does one step of the check and returns at once, so it has to be called repeatedly. Sizes may
// differ briefly while a resize is under way, so a mismatch must last kSettleMs before it is acted
// on. First seen at 1000, it is followed by the first call at or after 1000 + kSettleMs, unless a
// match in between clears it.
void SdlWindow::FollowRealSize() {
    if (!window_ || !realSize_) return;
    uint64_t now = SDL_GetTicks64();
    if (now > watchUntil_) return;
    int rw = 0, rh = 0, w = 0, h = 0;
    // A size that cannot be told gives no reason to change SDL's record.
    if (!realSize_(rw, rh) || rw <= 0 || rh <= 0) return;
    SDL_GetWindowSize(window_, &w, &h);
    if (rw == w && rh == h) {
        mismatchSince_ = 0;
        return;
    }
    // Zero stands for no mismatch under way.
    if (mismatchSince_ == 0) {
        mismatchSince_ = now;
        return;
    }
    if (now - mismatchSince_ < kSettleMs) return;
    mismatchSince_ = 0;
    LogWarning("the window is ", rw, "x", rh, ", not the ", w, "x", h, " SDL counts: following it");
    AdoptRealSize(rw, rh);
}

void SdlWindow::AdoptRealSize(int width, int height) {
    // Read before the call that clears the flag, because it is needed again at the end.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // SDL took fullscreen as done, but the window system never carried it out.
    if (full) SDL_SetWindowFullscreen(window_, 0);
    // Resizing to the size it already has changes nothing on screen but SDL's record and, with
    // it, the renderer's viewport.
    SDL_SetWindowSize(window_, width, height);
    // The correction is itself a size change, so it is watched like any other.
    WatchSize();
    // Happens once at most: the flag stays set, and later toggles go straight to covering the
    // display. A mismatch outside fullscreen only corrects the size.
    if (full && !fullscreenIgnored_) {
        fullscreenIgnored_ = true;
        LogInfo("fullscreen was not carried out (no window manager?): covering the display");
        EnterManualFullscreen();
    }
}

bool SdlWindow::TakeExposed() {
    bool r = exposed_;
    exposed_ = false;
    return r;
}

// Does nothing when neither a renderer nor a window surface is in use, as after a failed start.
void SdlWindow::Present() {
    if (renderer_)
        SDL_RenderPresent(renderer_);
    else if (window_ && drawing_ == WindowOptions::Drawing::Surface)
        SDL_UpdateWindowSurface(window_);
}

// Goes from window coordinates to output pixels and from there through the letterbox to reference
// units. On a high-DPI display a window 450 wide may have 900 output pixels: the factor is then 2,
// and x 100 becomes pixel 200 before the bars are taken off.
Vec2 SdlWindow::WindowToReference(Vec2 p) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (!renderer_) {
        // Without a renderer the output is the window surface, which is measured in pixels and not
        // in window units.
        if (window_) SDL_GetWindowSizeInPixels(window_, &ow, &oh);
    } else if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) {
        ow = ww, oh = wh;
    }
    float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
    Vec2 r = Letterbox::Fit(ow, oh).ToReference({p.x * sx, p.y * sy});
    // A point in a bar counts as the nearest edge of the view: a click anywhere in the window
    // lands on the game screen.
    constexpr float kInside = 0.01f;
    // The upper limit stays just under the full size, so a point on the far edge still lies within
    // the view.
    return {std::clamp(r.x, 0.0f, kReferenceWidth - kInside),
            std::clamp(r.y, 0.0f, kReferenceHeight - kInside)};
}

int SdlWindow::FingerNumber(SDL_FingerID id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second.first;
    // A finger without a number is one whose press was never seen or was cancelled; the caller
    // drops its event.
    if (!allocate) return -1;
    // The smallest free number from 1 up: finger 0 is the mouse.
    int n = 1;
    // With fingers 1 and 3 down, the next one gets 2. Numbers are reused once a finger is gone, so
    // they stay small.
    for (;;) {
        bool taken = false;
        for (auto& [fid, f] : fingers_) taken = taken || f.first == n;
        if (!taken) break;
        ++n;
    }
    // The position is a placeholder until HandleFinger stores the real one.
    fingers_[id] = {n, {}};
    return n;
}

// Ends each press under way at its last known place, for moments when the lift may never reach
// this window. With the records cleared, a late lift or motion finds no press to belong to and is
// ignored.
void SdlWindow::CancelTouches(Scene& scene) {
    Input& input = Input::Of(scene);
    if (mouseDown_) input.PushTouch({TouchPhase::Cancelled, lastMouse_, 0});
    mouseDown_ = false;
    for (auto& [id, f] : fingers_) input.PushTouch({TouchPhase::Cancelled, f.second, f.first});
    fingers_.clear();
}

void SdlWindow::HandleEvent(const SDL_Event& e, Scene& scene) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            // Done before the app is suspended, so no press is still held when it comes back.
            CancelTouches(scene);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e.window, scene);
            break;
        case SDL_KEYDOWN:
            HandleKeyDown(e.key, scene);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(e.button, scene);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(e.motion, scene);
            break;
        case SDL_MOUSEWHEEL:
            HandleMouseWheel(e.wheel, scene);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger, scene);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERAXISMOTION:
            HandleController(e, scene);
            break;
        default:
            break;
    }
}

void SdlWindow::HandleWindow(const SDL_WindowEvent& e, Scene& scene) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            // The button may be let go over another window, and the press would then stay down for
            // ever.
            CancelTouches(scene);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            CancelTouches(scene);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
    // A second pass over the same event, since shown, maximised and restored change both the
    // minimised state above and the size watched here.
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            exposed_ = true;
            WatchSize();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            WatchSize();
            // Has no effect in fullscreen, so a resize that belongs to fullscreen does not
            // overwrite the windowed rectangle.
            NoteWindowedRect();
            break;
        default:
            break;
    }
}

std::optional<NavKey> SdlWindow::NavKeyOf(SDL_Scancode scancode) {
    // SDL gives the keypad's Enter a name of its own, so it is matched by hand to act as Return.
    if (scancode == SDL_SCANCODE_KP_ENTER) return NavKey::Return;
    return NavKeyNamed(SDL_GetScancodeName(scancode));
}

std::optional<PadButton> SdlWindow::PadButtonOf(Uint8 button) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // SDL returns null for a button it does not know, which then counts as no button.
    return name ? PadButtonNamed(name) : std::nullopt;
}

void SdlWindow::HandleKeyDown(const SDL_KeyboardEvent& e, Scene& scene) {
    // Navigation keys are settled here and do not reach the switch below.
    if (std::optional<NavKey> key = NavKeyOf(e.keysym.scancode)) {
        // Holding an arrow or Tab walks on through a list; a held press or back acts once.
        const bool moves =
            *key != NavKey::Return && *key != NavKey::Space && *key != NavKey::Escape;
        if (e.repeat && !moves) return;
        Input::Of(scene).PushKey(*key, (e.keysym.mod & KMOD_SHIFT) != 0);
        return;
    }
    // Otherwise holding F11 would flip fullscreen back and forth.
    if (e.repeat) return;
    switch (e.keysym.scancode) {
        case SDL_SCANCODE_AC_BACK:
            Input::Of(scene).PushBack();
            break;
        case SDL_SCANCODE_F11:
            ToggleFullscreen();
            break;
        case SDL_SCANCODE_F12:
            screenshot_ = true;
            break;
        default:
            break;
    }
}

void SdlWindow::HandleController(const SDL_Event& e, Scene& scene) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device, which is an index into the present devices; for a removed one
            // it is the instance id. The id is therefore read from the opened joystick and used as
            // the map's key.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                LogWarning("a game controller could not be opened: ", SDL_GetError());
                break;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (controllers_.count(id) != 0) {
                SDL_GameControllerClose(c);  // already open: SDL counts the second opening
                break;
            }
            controllers_[id] = c;
            const char* name = SDL_GameControllerName(c);
            LogInfo("game controller: ", name ? name : "(unnamed)");
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            // A controller that could not be opened was not recorded, so its removal needs
            // nothing.
            if (it == controllers_.end()) break;
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (std::optional<PadButton> b = PadButtonOf(e.cbutton.button))
                Input::Of(scene).PushPad(*b);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!x && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
            int& lean = x ? stickX_ : stickY_;
            const int v = e.caxis.value;
            // A stick acts like a D-pad key with two thresholds. Reaching kStickPush sets the
            // lean; between kStickRest and kStickPush the old lean is kept, so a trembling stick
            // does not press again and again.
            int now = v >= kStickPush ? 1 : v <= -kStickPush ? -1 : lean;
            // Coming back near the centre rearms the stick, and the next push counts as new.
            if (v > -kStickRest && v < kStickRest) now = 0;
            // One press per change of lean. Going straight from 1 to -1 counts too, without a stop
            // at the centre.
            if (now != 0 && now != lean) {
                // The stick's y grows downward, as the D-pad's down does.
                PadButton b = x ? (now > 0 ? PadButton::DpadRight : PadButton::DpadLeft)
                                : (now > 0 ? PadButton::DpadDown : PadButton::DpadUp);
                Input::Of(scene).PushPad(b);
            }
            lean = now;
            break;
        }
        default:
            break;
    }
}

void SdlWindow::HandleMouseButton(const SDL_MouseButtonEvent& e, Scene& scene) {
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        lastMouse_ = WindowToReference({static_cast<float>(e.x), static_cast<float>(e.y)});
        // A second press without a lift moves the remembered position but begins no second touch.
        if (mouseDown_) return;
        mouseDown_ = true;
        Input::Of(scene).PushTouch({TouchPhase::Began, lastMouse_, 0});
    } else {
        // The press was cancelled or never seen, so there is nothing to end.
        if (!mouseDown_) return;
        mouseDown_ = false;
        lastMouse_ = WindowToReference({static_cast<float>(e.x), static_cast<float>(e.y)});
        Input::Of(scene).PushTouch({TouchPhase::Ended, lastMouse_, 0});
    }
}

void SdlWindow::HandleMouseMotion(const SDL_MouseMotionEvent& e, Scene& scene) {
    // Movement without a held button is no touch. While the button is held, the position is kept
    // so that CancelTouches can end the touch there.
    if (e.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    lastMouse_ = WindowToReference({static_cast<float>(e.x), static_cast<float>(e.y)});
    Input::Of(scene).PushTouch({TouchPhase::Moved, lastMouse_, 0});
}

void SdlWindow::HandleMouseWheel(const SDL_MouseWheelEvent& e, Scene& scene) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    float dy = e.preciseY;
    // With reversed scrolling SDL delivers the sign turned round, and this turns it back. A plain
    // -1 is pushed as 1, a flipped -1 as -1.
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
    Vec2 at = WindowToReference({static_cast<float>(e.mouseX), static_cast<float>(e.mouseY)});
    // Turning the wheel toward the user (negative y) moves content up.
    if (dy != 0) Input::Of(scene).PushWheel(at, -dy);
}

void SdlWindow::HandleFinger(const SDL_TouchFingerEvent& e, Scene& scene) {
    // Finger positions are normalised to the window.
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // A finger at 0.5 in a window 450 wide is at 225 in window units, the form WindowToReference
    // takes.
    Vec2 at = WindowToReference({e.x * static_cast<float>(ww), e.y * static_cast<float>(wh)});
    bool down = e.type == SDL_FINGERDOWN;
    // Only a press may claim a number, so stray motion does not start a touch.
    int n = FingerNumber(e.fingerId, down);
    if (n < 0) return;  // motion or lift of a finger that went down while paused
    TouchPhase phase = down                     ? TouchPhase::Began
                       : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved;
    // The number was read above, so the record can go before the lift is pushed, and the next
    // finger may take it. Otherwise the position is stored for CancelTouches.
    if (e.type == SDL_FINGERUP)
        fingers_.erase(e.fingerId);
    else
        fingers_[e.fingerId].second = at;
    Input::Of(scene).PushTouch({phase, at, n});
}

}  // namespace kes
