#include "platform/sdl/canvas_renderer.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/sdl/browser.h"

namespace kes {

CanvasRenderer::~CanvasRenderer() {
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
}

bool CanvasRenderer::DrawFrame(const DrawList& list, const Camera* camera) {
    int w = 0, h = 0;
    if (!browser::CanvasSize(w, h)) return false;
    if (!surface_ || surface_->w != w || surface_->h != h) {
        // Bytes in the canvas's own order (R, G, B, A), so the page puts them as they are.
        SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (!made) {
            LogError("canvas picture of ", w, "x", h, " could not be made: ", SDL_GetError());
            return false;
        }
        if (!renderer_)
            renderer_ = std::make_unique<SoftwareRenderer>(made);
        else
            renderer_->Retarget(made);
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = made;
        diff_.Reset();
    }
    letterbox_ = Letterbox::Fit(w, h);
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
        FrameProjector projector(w, h, view, shift);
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
    presentRects_ = {ClipRect{0, 0, w, h}};
    return true;
}

void CanvasRenderer::Present() {
    if (!surface_) return;
    const auto* pixels = static_cast<const uint8_t*>(surface_->pixels);
    for (const ClipRect& r : presentRects_)
        browser::PutPixels(pixels, surface_->w, surface_->h, r.x, r.y, r.w, r.h);
}

}  // namespace kes
