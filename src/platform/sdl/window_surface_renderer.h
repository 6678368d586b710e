// Draws a window's frames with the engine's CPU renderer straight into the window's own pixels
// (SDL's window surface), with no GPU renderer at all. On a machine whose only GL is a software
// rasteriser this starts sooner (no GL stack to load) and costs less a frame than drawing
// through that rasteriser. The window presents with SDL_UpdateWindowSurface (SdlWindow::Present).
#pragma once

#include <functional>
#include <vector>

#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/surface_frames.h"

struct SDL_Window;
struct SDL_Surface;

namespace kes {

class WindowSurfaceRenderer final : public FrameRenderer {
public:
    // Draws into window's surface (not owned; the window must outlive this object).
    explicit WindowSurfaceRenderer(SDL_Window* window);

    // The surface keeps its pixels between frames, so with DrawOnlyChanges only the damaged
    // rectangles are drawn and presented.
    bool DrawFrame(const DrawList& list, const Camera* camera) override;
    void Present() override;
    void DrawOnlyChanges(bool on) override { frames_.DrawOnlyChanges(on); }
    void Invalidate() override { frames_.Invalidate(); }
    float LastMotion() const override { return frames_.LastMotion(); }
    void SetViewOffset(std::function<Vec2()> offset) override {
        frames_.SetViewOffset(std::move(offset));
    }
    const Letterbox& View() const override { return frames_.View(); }
    const RenderStats& LastStats() const { return frames_.LastStats(); }
    // The rectangles the last frame drew (the whole surface when it drew everything).
    const std::vector<ClipRect>& LastDamage() const { return frames_.Drawn(); }

private:
    SDL_Window* window_;
    SurfaceFrames frames_;
};

}  // namespace kes
