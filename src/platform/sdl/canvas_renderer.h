// Draws a web page's frames with the engine's CPU renderer into a picture of the canvas's own
// size (device pixels) and puts onto the canvas only the rectangles that changed, as the frame
// differ decides: a whole 720x1280 picture put every frame costs a large share of a phone's
// core, the aim line swinging over the menu a few per cent of it.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/surface_frames.h"

namespace kes {

class CanvasRenderer final : public FrameRenderer {
public:
    CanvasRenderer() = default;

    // Follows the canvas's size (a rotation, a resize) and then draws as WindowSurfaceRenderer.
    bool DrawFrame(const DrawList& list, const Camera* camera) override;
    void Present() override;
    void DrawOnlyChanges(bool on) override { frames_.DrawOnlyChanges(on); }
    void Invalidate() override { frames_.Invalidate(); }
    float LastMotion() const override { return frames_.LastMotion(); }
    void SetViewOffset(std::function<Vec2()> offset) override {
        frames_.SetViewOffset(std::move(offset));
    }
    const Letterbox& View() const override { return frames_.View(); }

private:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    // Declared before the renderer that draws into it, so it is freed after the renderer.
    std::unique_ptr<SDL_Surface, FreeSurface> surface_;
    SurfaceFrames frames_;
};

}  // namespace kes
