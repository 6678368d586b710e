// Draws a web page's frames with the engine's CPU renderer into a picture of the canvas's own
// size (device pixels) and puts onto the canvas only the rectangles that changed, as the frame
// differ decides: a whole 720x1280 picture put every frame costs a large share of a phone's
// core, the aim line swinging over the menu a few per cent of it.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/sdl/frame_diff.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/software_renderer.h"

namespace kes {

class CanvasRenderer final : public FrameRenderer {
public:
    CanvasRenderer() = default;
    ~CanvasRenderer() override;
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Follows the canvas's size (a rotation, a resize) and then draws as WindowSurfaceRenderer.
    bool DrawFrame(const DrawList& list, const Camera* camera) override;
    void Present() override;
    void DrawOnlyChanges(bool on) override { onlyChanges_ = on, diff_.Reset(); }
    void Invalidate() override { diff_.Reset(); }
    float LastMotion() const override { return motion_; }
    void SetViewOffset(std::function<Vec2()> offset) override { viewOffset_ = std::move(offset); }
    const Letterbox& View() const override { return letterbox_; }

private:
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SoftwareRenderer> renderer_;
    std::function<Vec2()> viewOffset_;
    Letterbox letterbox_;
    bool onlyChanges_ = false;
    FrameDiff diff_;
    float motion_ = INFINITY;
    std::vector<ClipRect> presentRects_;
};

}  // namespace kes
