// Where the items of a draw list land in a renderer's output: the letterbox,
// the camera, clip rectangles in output pixels, a repeated picture split into
// one quad per repeat, and a text's pixel size and position. Both renderers
// (SDL's and the software one) draw what this gives them, so they agree to
// the pixel on layout.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/letterbox.h"

namespace kes {

// A quad in output pixels with a texture coordinate per corner (top-left, top-right,
// bottom-right, bottom-left), each in [0, 1] once repeats are split.
struct OutputQuad {
    Vec2 corners[4];
    Vec2 uv[4];
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ClipRect&) const = default;
};

class FrameProjector {
public:
    // A repeated picture stretched absurdly far would otherwise become millions of tiles.
    static constexpr int kMaxTilesPerAxis = 32;

    // shift moves the whole view (and its clip) by that many output pixels: a shaken frame.
    FrameProjector(int outputWidth, int outputHeight, const CameraView& view, Vec2 shift = {});

    const Letterbox& Box() const { return box_; }
    int OutputWidth() const { return width_; }
    int OutputHeight() const { return height_; }
    Vec2 ToOutput(DrawSpace space, Vec2 p) const;
    // Output pixels per unit of the space.
    float UnitScale(DrawSpace space) const {
        return space == DrawSpace::Canvas ? box_.scale : worldScale_;
    }
    // The item's scissor in output pixels: the letterboxed view, cut down to the item's own
    // clip (Canvas items only). Nothing is drawn in the bars, whatever layer it belongs to.
    std::optional<ClipRect> Clip(const DrawItem& item) const;
    // The letterboxed view in whole output pixels.
    const ClipRect& ViewClip() const { return viewClip_; }
    // The item hides the whole view: an opaque, untinted, unclipped, upright quad over all of
    // it (a backdrop), so filling the view with the background first would be wasted.
    bool CoversView(const DrawItem& item) const;
    // Where the visible part of list begins: the last item that covers the view (a screen's
    // opaque backdrop) hides everything before it, so nothing before it is drawn, damaged or
    // counted as motion. 0 when nothing covers the view.
    size_t FirstShown(const DrawList& list) const;
    // Where the item paints every pixel fully opaque, in output pixels inside its clip: the
    // whole of an opaque quad, or for a picture with transparent edges (a rounded plate) its
    // fully opaque bands across and down its middle. Returns how many of out it filled (0 to 2).
    int OpaqueRects(const DrawItem& item, ClipRect (&out)[2]) const;

    // Calls emit(const OutputQuad&) for the quad, or for each repeat of a Repeat picture whose
    // uvs run outside [0, 1]. Quads wholly outside the output are skipped.
    template <class Emit>
    void ForEachQuad(const DrawItem& item, Emit&& emit) const;

    // The text's line height in output pixels (0: too small to draw) and wrap width (0: none).
    int TextPixelSize(const DrawItem& item) const;
    int TextWrapWidth(const DrawItem& item) const;
    // Top-left output pixel of a rasterised text of w x h pixels, aligned in the item's box.
    Vec2 PlaceText(const DrawItem& item, int w, int h) const;

private:
    bool Visible(const OutputQuad& q) const;

    int width_, height_;
    Letterbox box_;
    CameraView view_;
    float worldScale_;
    ClipRect viewClip_;
};

template <class Emit>
void FrameProjector::ForEachQuad(const DrawItem& item, Emit&& emit) const {
    const DrawQuad& q = item.quad;
    Vec2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = ToOutput(item.space, q.corners[i]);
    const RectF& r = q.uv;
    float u0 = std::min(r.x, r.x + r.w), u1 = std::max(r.x, r.x + r.w);
    float v0 = std::min(r.y, r.y + r.h), v1 = std::max(r.y, r.y + r.h);
    bool outside = u0 < 0 || u1 > 1 || v0 < 0 || v1 > 1;
    if (!q.picture || !outside || q.picture->Wrap() != WrapMode::Repeat) {
        OutputQuad o{{c[0], c[1], c[2], c[3]},
                     {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}};
        if (Visible(o)) emit(o);
        return;
    }
    // Each whole repeat becomes its own quad with uvs in [0, 1]; s and t are the repeat's edges
    // as fractions of the item's quad (whose uvs may run backwards for a flip).
    int iu0 = static_cast<int>(std::floor(u0)), iv0 = static_cast<int>(std::floor(v0));
    int iu1 = std::clamp(static_cast<int>(std::ceil(u1)), iu0 + 1, iu0 + kMaxTilesPerAxis);
    int iv1 = std::clamp(static_cast<int>(std::ceil(v1)), iv0 + 1, iv0 + kMaxTilesPerAxis);
    auto frac = [](float value, float start, float extent) {
        return extent != 0 ? (value - start) / extent : 0.0f;
    };
    auto at = [&](float s, float t) {
        Vec2 top = c[0] + (c[1] - c[0]) * s, bottom = c[3] + (c[2] - c[3]) * s;
        return top + (bottom - top) * t;
    };
    for (int iv = iv0; iv < iv1; ++iv) {
        float va = std::max(v0, static_cast<float>(iv)),
              vb = std::min(v1, static_cast<float>(iv + 1));
        if (vb <= va) continue;
        for (int iu = iu0; iu < iu1; ++iu) {
            float ua = std::max(u0, static_cast<float>(iu)),
                  ub = std::min(u1, static_cast<float>(iu + 1));
            if (ub <= ua) continue;
            float sa = frac(ua, r.x, r.w), sb = frac(ub, r.x, r.w);
            float ta = frac(va, r.y, r.h), tb = frac(vb, r.y, r.h);
            float fu = static_cast<float>(iu), fv = static_cast<float>(iv);
            OutputQuad o{
                {at(sa, ta), at(sb, ta), at(sb, tb), at(sa, tb)},
                {{ua - fu, va - fv}, {ub - fu, va - fv}, {ub - fu, vb - fv}, {ua - fu, vb - fv}}};
            if (Visible(o)) emit(o);
        }
    }
}

}  // namespace kes
