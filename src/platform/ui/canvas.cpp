#include "platform/ui/canvas.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/focus.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_parts.h"
#include "platform/ui/ui_system.h"

namespace kes {

namespace {

constexpr float kViewW = static_cast<float>(kReferenceWidth);
constexpr float kViewH = static_cast<float>(kReferenceHeight);

// The reference view laid over exactly what the main camera shows.
CanvasPlacement CameraPlacement(Scene& scene) {
    // No camera: the backend shows the world through the default view, so map through that.
    CameraView view;
    if (Camera* cam = Camera::Main(scene)) view = cam->View();
    float s = view.Scale(kViewH);  // reference units per world unit
    CanvasPlacement p;
    p.space = DrawSpace::World;
    p.worldPerUnit = 1.0f / s;
    p.worldOrigin = {view.position.x - kViewW / 2 / s, view.position.y - kViewH / 2 / s};
    return p;
}

}  // namespace

void Canvas::Created() {
    registration_.Register(*this, *this);
    UiSystem::Of(GetScene()).AddCanvas(*this);
    Input::Of(GetScene());
}

bool Canvas::IsRoot() const {
    const Entity* parent = GetEntity().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

float Canvas::WorldScale() const {
    float k = GetEntity().LossyScale().x;
    // A zero or broken scale would fold the whole canvas onto one point (and make touches
    // divide by zero); a mirrored one would turn it upside down, as the mapping is one factor.
    if (std::isfinite(k) && k != 0) return std::fabs(k);
    if (!badScaleLogged_) {
        LogWarning("world canvas '", GetEntity().Name(), "': scale ", k, " replaced by 1");
        badScaleLogged_ = true;
    }
    return 1;
}

CanvasPlacement Canvas::Placement() const {
    CanvasPlacement p;
    p.layer = layer_;
    p.order = order_;
    if (mode_ == RenderMode::Overlay) return p;
    p.space = DrawSpace::World;
    if (mode_ == RenderMode::World) {
        // The root rectangle's centre is the entity: layouts anchored at the centre are then
        // plain world offsets from it.
        float k = WorldScale();
        Vec2 at = GetEntity().Position().XY();
        p.worldPerUnit = k;
        p.worldOrigin = {at.x - kViewW / 2 * k, at.y - kViewH / 2 * k};
        return p;
    }
    CanvasPlacement view = CameraPlacement(GetScene());
    p.worldOrigin = view.worldOrigin;
    p.worldPerUnit = view.worldPerUnit;
    return p;
}

void Canvas::Draw(DrawList& out) const {
    if (!IsRoot()) return;
    UiPainter painter(out, Placement());
    // The keyboard's focus ring goes over the focused control and all the canvas draws.
    const Focus* focus = GetScene().GetSystem<Focus>();
    const Entity* ringed = focus ? focus->RingTarget() : nullptr;
    std::optional<RectF> ring, ringClip;
    CanvasWalker walker;
    walker.Walk(GetEntity(), [&](const UiNode& node) {
        painter.Clip(node.clip);
        for (const UiPart& part : *node.parts) {
            if (part.graphic && part.component->Enabled())
                part.graphic->Paint(painter, node.frame, walker.ColorOf(node, *part.graphic));
        }
        if (node.entity == ringed) {
            ring = node.frame.Rect();
            ringClip = node.clip;
        }
    });
    if (ring) {
        painter.Clip(ringClip);
        focus->PaintRing(painter, *ring);
    }
}

Vec2 Canvas::ToView(Vec2 canvasPoint) const {
    if (mode_ != RenderMode::World) return canvasPoint;
    // Raycast's mapping backwards: from the canvas into the world, then where the camera shows it.
    CanvasPlacement view = CameraPlacement(GetScene());
    CanvasPlacement own = Placement();
    Vec2 world = own.worldOrigin + canvasPoint * own.worldPerUnit;
    return (world - view.worldOrigin) / view.worldPerUnit;
}

Entity* Canvas::Raycast(Vec2 viewPoint) const {
    Entity* hit = nullptr;
    RaycastEach(std::span<const Vec2>(&viewPoint, 1), std::span<Entity*>(&hit, 1));
    return hit;
}

void Canvas::RaycastEach(std::span<const Vec2> viewPoints, std::span<Entity*> hits) const {
    std::vector<Vec2> points(viewPoints.begin(), viewPoints.end());
    if (mode_ == RenderMode::World) {
        // The view point is where the camera shows it in the world; from there into the canvas.
        CanvasPlacement view = CameraPlacement(GetScene());
        CanvasPlacement own = Placement();
        for (Vec2& p : points) {
            Vec2 world = view.worldOrigin + p * view.worldPerUnit;
            p = (world - own.worldOrigin) / own.worldPerUnit;
        }
    }
    // Later nodes are drawn on top: each point keeps the last target that contains it.
    std::vector<const Entity*> found(points.size(), nullptr);
    CanvasWalker walker;
    walker.Walk(GetEntity(), [&](const UiNode& node) {
        if (!node.group.blocksRaycasts) return;
        const RectF rect = node.frame.Rect();
        std::optional<bool> target;  // asked once a node, and only when a point is inside
        for (size_t i = 0; i < points.size(); ++i) {
            if (hits[i]) continue;
            const Vec2 p = points[i];
            if (node.clip && !node.clip->Contains(p)) continue;
            if (!rect.Contains(p)) continue;
            if (!target) {
                target = false;
                for (const UiPart& part : *node.parts) {
                    if (!part.component->Enabled()) continue;
                    if (const Graphic* g = part.graphic)
                        *target = g->RaycastTarget() && walker.ColorOf(node, *g).a > 0;
                    else
                        *target = part.touchTarget;
                    if (*target) break;
                }
            }
            if (*target) found[i] = node.entity;
        }
    });
    for (size_t i = 0; i < points.size(); ++i)
        if (!hits[i] && found[i]) hits[i] = GetScene().LookupEntity(found[i]->Id());
}

}  // namespace kes
