// What the window's frame loop draws with: SdlRenderer (SDL's renderer, on the GPU where there
// is one) or WindowSurfaceRenderer (the engine's CPU renderer into the window's own pixels).
// Both lay out through FrameProjector, so the frame and the pointer mapping are the same.
#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/letterbox.h"

namespace kes {

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Clears the output and draws list (already sorted) through camera (nullptr: a camera at
    // the origin with the default size and a black background). Does not present. With
    // DrawOnlyChanges on, draws only if something visible changed since the last frame (only
    // the damage, where the output keeps its pixels between frames) and returns false when
    // nothing did; otherwise always draws and returns true.
    virtual bool DrawFrame(const DrawList& list, const Camera* camera) = 0;
    // Shows what DrawFrame drew (only the damage, where that is all that changed).
    virtual void Present() = 0;
    // Off by default (benchmarks, tests and screenshots draw every frame whole).
    virtual void DrawOnlyChanges(bool on) = 0;
    // The next frame is drawn whole: the window system lost the window's pixels.
    virtual void Invalidate() = 0;
    // Output pixels the fastest item moved in the last frame drawn; infinity when it could not
    // be compared with the one before (the first, another size, a shaken view).
    virtual float LastMotion() const = 0;
    // Read once per frame: how far, in reference pixels, to draw the frame off its place (a
    // shake of the view). Pointer mapping stays put. Empty: no offset.
    virtual void SetViewOffset(std::function<Vec2()> offset) = 0;
    // The letterbox of the last frame.
    virtual const Letterbox& View() const = 0;
};

}  // namespace kes
