// What the two renderers that draw with the engine's CPU renderer into a surface of their own
// share (a window's surface on the desktop, a picture of the canvas in a browser): the software
// renderer, the frame differ that decides what changed, the view's letterbox and offset, and
// the rectangles a frame drew. Each renderer finds its surface and presents the rectangles in
// its own way; what is drawn into the surface is decided here once.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sdl/frame_diff.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/software_renderer.h"

struct SDL_Surface;

namespace kes {

class SurfaceFrames {
public:
    // Draws the frame into surface (not owned), only what changed while DrawOnlyChanges is on;
    // false when nothing changed and nothing was drawn. A surface other than the last one
    // (remade at a new size) is drawn whole.
    bool Draw(SDL_Surface* surface, const DrawList& list, const Camera* camera);
    // The rectangles the last Draw drew (the whole surface when it drew everything).
    const std::vector<ClipRect>& Drawn() const { return drawn_; }

    void DrawOnlyChanges(bool on) { onlyChanges_ = on, diff_.Reset(); }
    void Invalidate() { diff_.Reset(); }
    float LastMotion() const { return motion_; }
    void SetViewOffset(std::function<Vec2()> offset) { viewOffset_ = std::move(offset); }
    const Letterbox& View() const { return letterbox_; }
    // The software renderer's figures of the last frame (none before the first).
    const RenderStats& LastStats() const;

private:
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SoftwareRenderer> renderer_;
    std::function<Vec2()> viewOffset_;
    Letterbox letterbox_;
    bool onlyChanges_ = false;
    FrameDiff diff_;
    float motion_ = INFINITY;
    std::vector<ClipRect> drawn_;
};

}  // namespace kes
