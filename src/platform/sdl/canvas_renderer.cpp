#include "platform/sdl/canvas_renderer.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/sdl/browser.h"

namespace kes {

bool CanvasRenderer::DrawFrame(const DrawList& list, const Camera* camera) {
    int w = 0, h = 0;
    if (!browser::CanvasSize(w, h)) return false;
    if (surface_ && surface_->w == w && surface_->h == h)
        return frames_.Draw(surface_.get(), list, camera);
    // Bytes in the canvas's own order (R, G, B, A), so the page puts them as they are.
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!made) {
        LogError("canvas picture of ", w, "x", h, " could not be made: ", SDL_GetError());
        return false;
    }
    // The old picture is freed only once the renderer has moved to the new one, so the new one
    // can never take the old one's address and pass for it.
    std::unique_ptr<SDL_Surface, FreeSurface> old = std::exchange(surface_, {made, {}});
    return frames_.Draw(made, list, camera);
}

void CanvasRenderer::Present() {
    if (!surface_) return;
    const auto* pixels = static_cast<const uint8_t*>(surface_->pixels);
    for (const ClipRect& r : frames_.Drawn())
        browser::PutPixels(pixels, surface_->w, surface_->h, r.x, r.y, r.w, r.h);
}

}  // namespace kes
