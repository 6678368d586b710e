// Draws a window's frames with the engine's CPU renderer straight into the window's own pixels
// (SDL's window surface), with no GPU renderer at all. On a machine whose only GL is a software
// rasteriser this starts sooner (no GL stack to load) and costs less a frame than drawing
// through that rasteriser. The window presents with SDL_UpdateWindowSurface (SdlWindow::Present).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/sdl/frame_diff.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/software_renderer.h"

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
    void DrawOnlyChanges(bool on) override { onlyChanges_ = on, diff_.Reset(); }
    void Invalidate() override { diff_.Reset(); }
    float LastMotion() const override { return motion_; }
    void SetViewOffset(std::function<Vec2()> offset) override { viewOffset_ = std::move(offset); }
    const Letterbox& View() const override { return letterbox_; }
    const RenderStats& LastStats() const;
    // The rectangles the last frame drew (the whole surface when it drew everything).
    const std::vector<ClipRect>& LastDamage() const { return presentRects_; }

private:
    SDL_Window* window_;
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
