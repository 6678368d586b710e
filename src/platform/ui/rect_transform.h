// Layout of interface widgets: where a widget's rectangle sits inside its
// parent's. Units are interface reference units (the 720x1280 view), and
// inside the layout math y points UP with (0, 0) at the bottom left, as in the
// familiar engine's rect transforms; anchors and pivots are normalised with
// (0, 0) the bottom left. The canvas painter flips to the draw list's and the
// touches' y-down space (ScreenRect, CanvasToScreen).
//
// The anchored position IS the entity's local position (x, y): moving the
// entity moves the widget, and copies keep it. The entity's local scale scales
// the widget around its pivot and everything under it; rotation is ignored.
// An entity without a RectTransform lays out as if it had one stretched over
// its parent (anchors 0..1, no size delta, pivot centred). A root canvas fills
// the reference view whatever its own values.
#pragma once

#include "platform/core/math.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"

namespace kes {

class Entity;

// A widget's placement in canvas units (y up): its own units map to the canvas by
// canvas = origin + local * scale, where local (0, 0) is the pivot.
struct UiFrame {
    Vec2 origin;       // canvas position of the pivot
    Vec2 scale{1, 1};  // canvas units per own unit (the scale of the entity and its parents)
    Vec2 size;         // own units, before scale
    Vec2 pivot{0.5f, 0.5f};

    // The own rectangle relative to the pivot, in own units.
    RectF LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // The rectangle in canvas units, y up; a negative scale or size still gives w, h >= 0.
    RectF Rect() const;
    Vec2 ToCanvas(Vec2 local) const {
        return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
    }
    // The inverse; a zero scale maps everything to the pivot.
    Vec2 ToLocal(Vec2 canvas) const;
};

// Canvas (y up) and screen (y down, the draw list's Canvas space and the touches) conversions.
Vec2 CanvasToScreen(Vec2 canvas);
Vec2 ScreenToCanvas(Vec2 screen);
RectF CanvasToScreen(RectF canvas);
// The overlap of two rectangles (either convention); empty (w = h = 0) when they do not meet.
RectF Intersect(RectF a, RectF b);

class RectTransform : public ComponentBase<RectTransform> {
public:
    RectTransform() = default;
    // Anchors at one point (a fixed-size widget) or spread (a stretching one).
    RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f});

    Vec2 AnchorMin() const { return anchorMin_; }
    void AnchorMin(Vec2 v);
    Vec2 AnchorMax() const { return anchorMax_; }
    void AnchorMax(Vec2 v);
    void Anchors(Vec2 min, Vec2 max) {
        AnchorMin(min);
        AnchorMax(max);
    }
    Vec2 Pivot() const { return pivot_; }
    void Pivot(Vec2 v);
    // Size minus the anchors' spread: the full size when both anchors are one point.
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SizeDelta(Vec2 v);
    // The pivot's offset from the anchors' reference point (the entity's local x, y).
    Vec2 AnchoredPosition() const;
    void AnchoredPosition(Vec2 v);
    // Anchors 0..1, pivot centred, position zero, inset on every side by `inset` units.
    void FillParent(float inset = 0);

    // The resolved placement (walks the parents; for one-off use; the canvas walks once).
    UiFrame Frame() const { return FrameOf(GetEntity()); }
    // The rectangle's size in own units.
    Vec2 Size() const { return Frame().size; }
    // The rectangle in canvas units, y up from the bottom left of the reference view.
    RectF WorldRect() const { return Frame().Rect(); }
    // The same in y-down screen units (touch positions, Canvas draw items).
    RectF ScreenRect() const { return CanvasToScreen(WorldRect()); }

    // Placement of any entity (with or without a RectTransform).
    static UiFrame FrameOf(const Entity& e);
    // Placement of child inside its parent's placement.
    static UiFrame ChildFrame(const UiFrame& parent, const Entity& child);
    // The reference view: what a root canvas fills.
    static UiFrame RootFrame();

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace kes
