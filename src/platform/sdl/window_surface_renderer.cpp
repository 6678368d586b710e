/*
 * Draws frames into the window's own surface and then shows just the rectangles that changed.
 * DrawFrame must come before Present, which takes its rectangles from what the last draw recorded
 * in frames_.
 */
#include "platform/sdl/window_surface_renderer.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace kes {

WindowSurfaceRenderer::WindowSurfaceRenderer(SDL_Window* window) : window_(window) {
    KES_ASSERT(window_, "WindowSurfaceRenderer needs a window");
}

// Fetches the surface anew for each frame, since a pointer kept across a resize would be stale.
bool WindowSurfaceRenderer::DrawFrame(const DrawList& list, const Camera* camera) {
    // SDL remakes the surface when the window's size changes; the pointer tells.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        LogError("window surface unavailable: ", SDL_GetError());
        return false;
    }
    return frames_.Draw(surface, list, camera);
}

void WindowSurfaceRenderer::Present() {
    const std::vector<ClipRect>& drawn = frames_.Drawn();
    // An empty list means the frame changed nothing, so there is nothing to show.
    if (drawn.empty()) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(drawn.size());
    for (const ClipRect& r : drawn) rects.push_back({r.x, r.y, r.w, r.h});
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
        LogDebug("window surface update failed: ", SDL_GetError());
}

}  // namespace kes
