#include "platform/ui/canvas.h"

#include "platform/camera.h"
#include "platform/entity.h"
#include "platform/input.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/ui_system.h"

namespace kes {

void Canvas::Created() {
    registration_.Register(*this, *this);
    UiSystem::Of(GetScene()).AddCanvas(*this);
    Input::Of(GetScene());
}

bool Canvas::IsRoot() const {
    const Entity* parent = GetEntity().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

CanvasPlacement Canvas::Placement() const {
    CanvasPlacement p;
    p.layer = layer_;
    p.order = order_;
    if (mode_ == RenderMode::Overlay) return p;
    p.space = DrawSpace::World;
    // No camera: the backend shows the world through the default view, so map through that.
    CameraView view;
    if (Camera* cam = Camera::Main(GetScene())) view = cam->View();
    const float w = static_cast<float>(kReferenceWidth), h = static_cast<float>(kReferenceHeight);
    float s = view.Scale(h);  // reference units per world unit
    p.worldPerUnit = 1.0f / s;
    p.worldOrigin = {view.position.x - w / 2 / s, view.position.y - h / 2 / s};
    return p;
}

void Canvas::Draw(DrawList& out) const {
    if (!IsRoot()) return;
    UiPainter painter(out, Placement());
    CanvasWalker walker;
    walker.Walk(GetEntity(), [&](const UiNode& node) {
        painter.Clip(node.clip);
        for (const auto& c : node.entity->Components()) {
            if (!c->Enabled()) continue;
            if (const auto* g = dynamic_cast<const Graphic*>(c.get()))
                g->Paint(painter, node.frame, walker.ColorOf(node, *g));
        }
    });
}

Entity* Canvas::Raycast(Vec2 p) const {
    const Entity* hit = nullptr;
    CanvasWalker walker;
    walker.Walk(GetEntity(), [&](const UiNode& node) {
        if (!node.group.blocksRaycasts) return;
        if (node.clip && !node.clip->Contains(p)) return;
        if (!node.frame.Rect().Contains(p)) return;
        for (const auto& c : node.entity->Components()) {
            if (!c->Enabled()) continue;
            bool target = false;
            if (const auto* g = dynamic_cast<const Graphic*>(c.get()))
                target = g->RaycastTarget() && walker.ColorOf(node, *g).a > 0;
            else
                target = dynamic_cast<const TapArea*>(c.get()) ||
                         dynamic_cast<const ScrollRect*>(c.get());
            if (target) {
                hit = node.entity;
                return;
            }
        }
    });
    return hit ? GetScene().LookupEntity(hit->Id()) : nullptr;
}

}  // namespace kes
