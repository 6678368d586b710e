// The root of a widget tree: it fills the reference view and draws its active
// subtree in hierarchy order (later siblings on top) as one drawable.
//
// Overlay canvases draw in the draw list's Canvas space, over the whole world.
// A camera-mode canvas draws World items at the main camera's plane, mapped
// through the camera's position and orthographic size, so the reference view
// covers exactly what the camera shows and world sprites on lower or higher
// sorting layers are behind or in front of it. A world-mode canvas stands in
// the world itself (backgrounds that scroll with the course): the root
// rectangle keeps its reference size in canvas units, its pivot (the centre)
// sits at the canvas entity's world position, and one canvas unit is one world
// unit times the entity's lossy x scale. Touches find the widgets of every mode
// in reference units; a world-mode canvas takes them through the main camera.
//
// Canvases order among each other by sorting layer, then sorting order (the
// draw list's layer and order); for touches, overlay canvases are above the
// camera-mode and world-mode ones. A canvas inside another canvas is just part of the outer
// one (it draws nothing by itself).
#pragma once

#include <span>

#include "platform/render/draw_list.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_painter.h"

namespace kes {

class Entity;

class Canvas : public ComponentBase<Canvas>, public Drawable {
public:
    enum class RenderMode { Overlay, Camera, World };

    Canvas() = default;
    explicit Canvas(RenderMode mode, int sortingOrder = 0) : mode_(mode), order_(sortingOrder) {}

    RenderMode Mode() const { return mode_; }
    void Mode(RenderMode mode) { mode_ = mode; }
    int SortingLayer() const { return layer_; }
    void SortingLayer(int layer) { layer_ = layer; }
    int SortingOrder() const { return order_; }
    void SortingOrder(int order) { order_ = order; }

    // No canvas above it: it draws and takes touches itself.
    bool IsRoot() const;
    // Where its items go this frame (space, layer, order, world mapping).
    CanvasPlacement Placement() const;

    // Registers with the scene's draw registry and interface system; makes sure the scene has
    // an EventSystem to deliver touches.
    void Created() override;
    void Draw(DrawList& out) const override;
    // The top-most touch target under a point of the reference view (y up), or nullptr; for a
    // world-mode canvas the point is taken through the main camera first. Targets are
    // graphics marked as raycast targets with a drawn alpha above zero, tap areas and scroll
    // views, inside their clip, under groups that block raycasts.
    Entity* Raycast(Vec2 viewPoint) const;
    // Raycast for many points in one walk: hits[i] becomes what Raycast(viewPoints[i]) gives,
    // for each i whose hits[i] is still nullptr (found on a canvas above: left as it is).
    void RaycastEach(std::span<const Vec2> viewPoints, std::span<Entity*> hits) const;
    // Where a point of this canvas (canvas units, y up) shows in the reference view (y up):
    // the point a touch must be at to reach it. The same point for all but world-mode canvases.
    Vec2 ToView(Vec2 canvasPoint) const;

private:
    // World-mode canvases only: world units per canvas unit (the entity's lossy x scale).
    float WorldScale() const;

    RenderMode mode_ = RenderMode::Overlay;
    int layer_ = 0;
    int order_ = 0;
    DrawRegistration registration_;
    mutable bool badScaleLogged_ = false;
};

}  // namespace kes
