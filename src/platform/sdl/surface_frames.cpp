/*
 * Paints a draw list into the caller's SDL surface with one software renderer, made on the first
 * Draw and retargeted when the surface pointer changes. Draw settles letterbox, view offset and
 * camera first, then either repaints the damage the frame differ reports or paints the whole
 * surface.
 */
#include "platform/sdl/surface_frames.h"

#include <SDL.h>

#include "platform/render/camera.h"

namespace kes {

const RenderStats& SurfaceFrames::LastStats() const {
    static const RenderStats none;
    return renderer_ ? renderer_->LastStats() : none;
}

bool SurfaceFrames::Draw(SDL_Surface* surface, const DrawList& list, const Camera* camera) {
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
        // Rounding keeps the shift on whole surface pixels: an offset of 3 at scale 0.5 is 1.5, so
        // 2.
        if (std::isfinite(offset.x) && std::isfinite(offset.y))
            shift = {std::round(offset.x * letterbox_.scale),
                     std::round(offset.y * letterbox_.scale)};
    }
    CameraView view = camera ? camera->View() : CameraView{};
    Color background = camera ? camera->Background() : Color::Black();
    renderer_->Shift(shift);
    drawn_.clear();
    if (onlyChanges_) {
        FrameProjector projector(surface->w, surface->h, view, shift);
        FrameChange change = diff_.Compare(list, projector);
        // drawn_ is already empty here, while motion_ keeps the value of the last changed frame.
        if (change.Unchanged()) return false;
        motion_ = change.motion;
        if (!change.full) {
            renderer_->DrawFrame(list, view, background, change.damage);
            drawn_ = change.damage;
            return true;
        }
    }
    renderer_->DrawFrame(list, view, background);
    drawn_ = {ClipRect{0, 0, surface->w, surface->h}};
    return true;
}

}  // namespace kes
