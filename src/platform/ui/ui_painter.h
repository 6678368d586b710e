// Turns widget geometry in canvas units (y up) into draw items: in the draw
// list's Canvas space (y down) for an overlay canvas, or in World space at
// the camera's plane for a canvas in camera mode. Every rectangle is
// axis-aligned (widgets do not rotate), so clipping is done here exactly,
// uv included, in both modes; texts are clipped by the backend's scissor in
// Canvas space and, in World space, dropped only when wholly outside.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/picture.h"

namespace kes {

// Where one canvas's items go.
struct CanvasPlacement {
    DrawSpace space = DrawSpace::Canvas;
    int layer = 0;
    int order = 0;
    // World space only: canvas point (0, 0) lands on worldOrigin, one canvas unit is worldPerUnit.
    Vec2 worldOrigin;
    float worldPerUnit = 1;
};

class UiPainter {
public:
    UiPainter(DrawList& out, const CanvasPlacement& placement) : out_(out), placement_(placement) {}

    // Limits what follows to a rectangle (canvas units, y up); nullopt draws everywhere.
    void Clip(std::optional<RectF> clip) { clip_ = clip; }
    std::optional<RectF> Clip() const { return clip_; }

    // An axis-aligned rectangle (canvas units, y up) showing the uv part of picture (v down;
    // nullptr: a solid rectangle). Fully transparent or clipped-away rectangles add nothing.
    void Rect(RectF rect, const Picture* picture, RectF uv, Color tint);
    // A text laid out in box (canvas units, y up); text.box and text.size are mapped here.
    void Text(DrawText text, RectF box);

    const CanvasPlacement& Placement() const { return placement_; }

private:
    Vec2 ToWorld(Vec2 canvas) const;

    DrawList& out_;
    CanvasPlacement placement_;
    std::optional<RectF> clip_;
};

}  // namespace kes
