/*
 * Finds controls by walking the canvases from the top down and keeping the last match in each,
 * since later entities are drawn over earlier ones. The searches give a live component or nullptr,
 * and the press and tap helpers act on that result directly. TouchPoint walks down from the
 * outermost canvas to turn one control's visible rectangle into a screen position.
 */
#include "platform/ui/controls.h"

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/ui_system.h"

namespace kes {

namespace {

// The last component of type T in draw order on the top-most canvas that has one passing test.
template <class T, class Test>
T* TopMost(Scene& scene, const Test& test) {
    for (Canvas* canvas : UiSystem::Of(scene).CanvasesTopFirst()) {
        const T* found = nullptr;
        CanvasWalker walker;
        walker.Walk(canvas->GetEntity(), [&](const UiNode& node) {
            for (const auto& c : node.entity->Components()) {
                const auto* t = dynamic_cast<const T*>(c.get());
                if (t && t->Enabled() && test(*t, node)) found = t;
            }
        });
        // The walk hands out const components, so the match is looked up again by id for a mutable
        // pointer. A match here ends the search, whatever lower canvases hold.
        if (found) return static_cast<T*>(scene.LookupComponent(found->Id()));
    }
    return nullptr;
}

bool Shown(const Button& b, const UiNode& node) {
    if (!b.Interactable() || !node.group.interactable || node.group.alpha <= 0) return false;
    // A button without a target graphic is not ruled out by this test.
    if (const Graphic* g = b.TargetGraphic(); g && g->GetColor().a <= 0) return false;
    if (node.clip) {
        RectF visible = Intersect(*node.clip, node.frame.Rect());
        if (visible.w <= 0 || visible.h <= 0) return false;
    }
    return true;
}

}  // namespace

Button* FindBoundControl(Scene& scene, std::string_view name) {
    return TopMost<Button>(scene, [name](const Button& b, const UiNode& node) {
        return b.OnClick().IsBound(name) && Shown(b, node);
    });
}

bool PressBound(Scene& scene, std::string_view name) {
    Button* b = FindBoundControl(scene, name);
    // Also false when the button is found but Click() declines.
    return b && b->Click();
}

TapArea* FindShownTapArea(Scene& scene) {
    // Alpha is not tested, so a fully transparent area still qualifies.
    return TopMost<TapArea>(scene, [](const TapArea&, const UiNode& node) {
        return node.group.interactable && node.group.blocksRaycasts;
    });
}

bool TapGameScreen(Scene& scene) {
    TapArea* area = FindShownTapArea(scene);
    if (!area) return false;
    area->Fire();
    return true;
}

std::optional<Vec2> TouchPoint(const Component& control) {
    const Entity& target = control.GetEntity();
    const Canvas* root = nullptr;
    // There is no break, so the outermost canvas wins over nested ones; the walk must start there
    // to inherit every ancestor's placement and clip.
    for (const Entity* e = &target; e; e = e->Parent())
        if (const Canvas* c = e->GetComponent<Canvas>()) root = c;
    if (!root) return std::nullopt;
    std::optional<RectF> visible;
    CanvasWalker walker;
    walker.Walk(root->GetEntity(), [&](const UiNode& node) {
        if (node.entity != &target) return;
        RectF r = node.frame.Rect();
        if (node.clip) r = Intersect(*node.clip, r);
        if (r.w > 0 && r.h > 0) visible = r;
    });
    if (!visible) return std::nullopt;
    Vec2 centre{visible->x + visible->w / 2, visible->y + visible->h / 2};
    // The centre is that of the clipped part: a control spanning x 0 to 200 but clipped to 0 to 50
    // is touched at x 25.
    return CanvasToScreen(root->ToView(centre));
}

std::string UiPath(const Entity& entity) {
    std::string path = entity.Name();
    for (const Entity* e = entity.Parent(); e; e = e->Parent()) {
        path.insert(0, 1, '/');
        path.insert(0, e->Name());
    }
    return path;
}

}  // namespace kes
