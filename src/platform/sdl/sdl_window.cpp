#include "platform/sdl/sdl_window.h"

#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/ui/input.h"

namespace kes {

SdlWindow::SdlWindow(const WindowOptions& options) {
    // Touches arrive as finger events; the mouse copies SDL would make of them would be a
    // second touch of their own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("SDL video could not start: ", SDL_GetError());
        return;
    }
    videoReady_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = options.width > 0 ? options.width : 450, h = options.height > 0 ? options.height : 800;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        LogError("window could not be made: ", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, kReferenceWidth / 8, kReferenceHeight / 8);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) {
        LogWarning("no accelerated renderer (", SDL_GetError(), "); using the software one");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        LogError("renderer could not be made: ", SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        LogInfo("renderer ", info.name, vsync_ ? " with vsync" : " without vsync");
    }
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void SdlWindow::PumpEvents(Scene& scene) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, scene);
}

void SdlWindow::WaitEvents(Scene& scene, int timeoutMs) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs > 0 ? timeoutMs : 1)) HandleEvent(e, scene);
    PumpEvents(scene);
}

bool SdlWindow::TakeScreenshotRequest() {
    bool r = screenshot_;
    screenshot_ = false;
    return r;
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        LogWarning("fullscreen toggle failed: ", SDL_GetError());
}

void SdlWindow::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

Vec2 SdlWindow::WindowToReference(Vec2 p) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = ww, oh = wh;
    float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
    return Letterbox::Fit(ow, oh).ToReference({p.x * sx, p.y * sy});
}

int SdlWindow::FingerNumber(SDL_FingerID id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second.first;
    if (!allocate) return -1;
    // The smallest free number from 1 up: finger 0 is the mouse.
    int n = 1;
    for (;;) {
        bool taken = false;
        for (auto& [fid, f] : fingers_) taken = taken || f.first == n;
        if (!taken) break;
        ++n;
    }
    fingers_[id] = {n, {}};
    return n;
}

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
        default:
            break;
    }
}

void SdlWindow::HandleWindow(const SDL_WindowEvent& e, Scene& scene) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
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
}

void SdlWindow::HandleKeyDown(const SDL_KeyboardEvent& e, Scene& scene) {
    if (e.repeat) return;
    switch (e.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            Input::Of(scene).PushBack();
            break;
        case SDL_SCANCODE_SPACE:
            Input::Of(scene).PushTap();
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

void SdlWindow::HandleMouseButton(const SDL_MouseButtonEvent& e, Scene& scene) {
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        lastMouse_ = WindowToReference({static_cast<float>(e.x), static_cast<float>(e.y)});
        if (mouseDown_) return;
        mouseDown_ = true;
        Input::Of(scene).PushTouch({TouchPhase::Began, lastMouse_, 0});
    } else {
        if (!mouseDown_) return;
        mouseDown_ = false;
        lastMouse_ = WindowToReference({static_cast<float>(e.x), static_cast<float>(e.y)});
        Input::Of(scene).PushTouch({TouchPhase::Ended, lastMouse_, 0});
    }
}

void SdlWindow::HandleMouseMotion(const SDL_MouseMotionEvent& e, Scene& scene) {
    if (e.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    lastMouse_ = WindowToReference({static_cast<float>(e.x), static_cast<float>(e.y)});
    Input::Of(scene).PushTouch({TouchPhase::Moved, lastMouse_, 0});
}

void SdlWindow::HandleMouseWheel(const SDL_MouseWheelEvent& e, Scene& scene) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    float dy = e.preciseY;
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
    Vec2 at = WindowToReference({static_cast<float>(e.mouseX), static_cast<float>(e.mouseY)});
    // Turning the wheel toward the user (negative y) moves content up.
    if (dy != 0) Input::Of(scene).PushWheel(at, -dy);
}

void SdlWindow::HandleFinger(const SDL_TouchFingerEvent& e, Scene& scene) {
    // Finger positions are normalised to the window.
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 at = WindowToReference({e.x * static_cast<float>(ww), e.y * static_cast<float>(wh)});
    bool down = e.type == SDL_FINGERDOWN;
    int n = FingerNumber(e.fingerId, down);
    if (n < 0) return;  // motion or lift of a finger that went down while paused
    TouchPhase phase = down                     ? TouchPhase::Began
                       : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved;
    if (e.type == SDL_FINGERUP)
        fingers_.erase(e.fingerId);
    else
        fingers_[e.fingerId].second = at;
    Input::Of(scene).PushTouch({phase, at, n});
}

}  // namespace kes
