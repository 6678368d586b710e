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

void WindowSurfaceRenderer::DrawFrame(const DrawList& list, const Camera* camera) {
    // SDL remakes the surface when the window's size changes; the pointer tells.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        LogError("window surface unavailable: ", SDL_GetError());
        return;
    }
    if (!renderer_)
        renderer_ = std::make_unique<SoftwareRenderer>(surface);
    else if (surface != surface_)
        renderer_->Retarget(surface);
    surface_ = surface;
    letterbox_ = Letterbox::Fit(surface->w, surface->h);
    Vec2 shift{0, 0};
    if (viewOffset_) {
        Vec2 offset = viewOffset_();
        if (std::isfinite(offset.x) && std::isfinite(offset.y))
            shift = {std::round(offset.x * letterbox_.scale),
                     std::round(offset.y * letterbox_.scale)};
    }
    renderer_->Shift(shift);
    renderer_->DrawFrame(list, camera);
    drew_ = true;
}

}  // namespace kes
