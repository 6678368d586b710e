#include "platform/sdl/window_surface_renderer.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/log.h"

namespace kes {

WindowSurfaceRenderer::WindowSurfaceRenderer(SDL_Window* window) : window_(window) {
    KES_ASSERT(window_, "WindowSurfaceRenderer needs a window");
}

const RenderStats& WindowSurfaceRenderer::LastStats() const {
    static const RenderStats none;
    return renderer_ ? renderer_->LastStats() : none;
}

bool WindowSurfaceRenderer::DrawFrame(const DrawList& list, const Camera* camera) {
    // SDL remakes the surface when the window's size changes; the pointer tells.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        LogError("window surface unavailable: ", SDL_GetError());
        return false;
    }
    if (!renderer_) {
        renderer_ = std::make_unique<SoftwareRenderer>(surface);
    } else if (surface != surface_) {
        renderer_->Retarget(surface);
        diff_.Reset();  // a new surface holds nothing of the last frame
    }
    surface_ = surface;
    letterbox_ = Letterbox::Fit(surface->w, surface->h);
    Vec2 shift{0, 0};
    if (viewOffset_) {
        Vec2 offset = viewOffset_();
        if (std::isfinite(offset.x) && std::isfinite(offset.y))
            shift = {std::round(offset.x * letterbox_.scale),
                     std::round(offset.y * letterbox_.scale)};
    }
    CameraView view = camera ? camera->View() : CameraView{};
    Color background = camera ? camera->Background() : Color::Black();
    renderer_->Shift(shift);
    presentRects_.clear();
    if (onlyChanges_) {
        FrameProjector projector(surface->w, surface->h, view, shift);
        FrameChange change = diff_.Compare(list, projector);
        if (change.Unchanged()) return false;
        motion_ = change.motion;
        if (!change.full) {
            renderer_->DrawFrame(list, view, background, change.damage);
            presentRects_ = change.damage;
            return true;
        }
    }
    renderer_->DrawFrame(list, view, background);
    presentRects_ = {ClipRect{0, 0, surface->w, surface->h}};
    return true;
}

void WindowSurfaceRenderer::Present() {
    if (!surface_ || presentRects_.empty()) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(presentRects_.size());
    for (const ClipRect& r : presentRects_) rects.push_back({r.x, r.y, r.w, r.h});
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
        LogDebug("window surface update failed: ", SDL_GetError());
}

}  // namespace kes
